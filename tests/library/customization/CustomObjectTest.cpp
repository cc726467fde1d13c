// A custom object's choices: which one is the default, switching the shown one, binding by name.

#include "library/customization/CustomObject.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "library/customization/SerializableCustomObjects.h"
#include "tests/common/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Orvalis::Customization::CustomObject;
using Orvalis::Customization::CustomObjectDetails;
using Orvalis::Customization::CustomObjectDetailsCollection;
using Orvalis::Customization::OnActiveCollectionChangedEventArgs;
using Orvalis::Customization::SerializableCustomObjects;

namespace {

// Builds a choice with a single part. Each choice made here names the same scene object, "Hat", so
// choices differ in sprite but share the object they switch on and off.
CustomObjectDetailsCollection Choice(const std::string& name, bool flagged = false,
                                     const std::string& sprite = "") {
    CustomObjectDetailsCollection collection("Hat", name, "icon-" + name);
    collection.isDefault = flagged;
    collection.AddDetailsToCollection(CustomObjectDetails(name, "Hat", sprite));
    return collection;
}

// Reads the flags in list order, so a test can check that they agree with DefaultCollection and
// not just that the default is right.
std::vector<bool> Flags(const CustomObject& object) {
    std::vector<bool> flags;
    for (const auto& collection : object.CODetailsCollectionList) {
        flags.push_back(collection.isDefault);
    }
    return flags;
}

TEST(CustomObject, TheFirstChoiceBecomesTheDefaultUntilALaterFlaggedOneTakesOver) {
    CustomObject hat("Hat", "");
    hat.AddCustomObjectCollectionToCustomObject(Choice("Cap"));
    // An unflagged choice leaves the default alone once there is one. Cap got its flag merely by
    // being first.
    hat.AddCustomObjectCollectionToCustomObject(Choice("Beret"));
    EXPECT_EQ(hat.DefaultCollection()->CollectionName, "Cap");
    EXPECT_EQ(Flags(hat), (std::vector<bool>{true, false}));

    // Adding a flagged choice moves the default and clears the flag on the previous one, so a list
    // built by adding has one flagged entry.
    hat.AddCustomObjectCollectionToCustomObject(Choice("Crown", true));
    EXPECT_EQ(hat.DefaultCollection()->CollectionName, "Crown");
    EXPECT_EQ(Flags(hat), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(hat.DisplayName(), "Hat") << "no title: the name";
}

// Reading from text differs from adding one by one: flags are kept as written, even if several are
// set, and the last flagged choice wins. For "-x-x" that is c3, with c1 still flagged. With no
// flag in the text the first choice becomes the default and is flagged.
TEST(CustomObject, ACatalogReadFromTextPicksTheLastFlaggedChoiceElseTheFirst) {
    const struct {
        const char* flags; // one character per choice, 'x' = flagged in the text
        const char* expectedDefault;
        std::vector<bool> expectedFlags;
    } cases[] = {
        {"-x-x", "c3", {false, true, false, true}},
        {"----", "c0", {true, false, false, false}},
        {"x---", "c0", {true, false, false, false}},
    };
    for (const auto& c : cases) {
        std::string collections;
        // Builds the array entry by entry, with a comma before each one but the first, since JSON
        // allows no trailing comma.
        for (int i = 0; c.flags[i] != '\0'; ++i) {
            collections += std::string(i ? "," : "") + R"({"CollectionName":"c)" + std::to_string(i) +
                           R"(","isDefault":)" + (c.flags[i] == 'x' ? "true" : "false") + "}";
        }
        SerializableCustomObjects catalog;
        catalog.CreateFromString(R"({"CustomObjects":[{"Name":"Hat","CODetailsCollectionList":[)" +
                                 collections + "]}]}");
        ASSERT_EQ(catalog.CustomObjects.size(), 1u);
        const CustomObject& hat = catalog.CustomObjects[0];
        EXPECT_EQ(hat.DefaultCollection()->CollectionName, c.expectedDefault) << c.flags;
        EXPECT_EQ(Flags(hat), c.expectedFlags) << c.flags;
    }
}

TEST(CustomObject, ACatalogKeepsItsKeysThroughTextAndAnObjectWithoutChoicesHasNoDefault) {
    SerializableCustomObjects catalog;
    catalog.CreateFromString(
        R"({"CustomObjects":[{"displayName":"Head","Name":"Headband","CODetailsCollectionList":[
            {"displayCollectionDescription":"","CustomObjectParentName":"Headband","CollectionName":"Fire",
             "UISpriteName":"fire","isDefault":false,"CustomObjectDetailsList":[
               {"CollectionName":"Fire","GameObjectName":"Headband","SpriteName":"fire",
                "Scale":{"x":0.85,"y":0.9,"z":1}}]}]},
          {"Name":"Empty"}]})");
    ASSERT_EQ(catalog.CustomObjects.size(), 2u);
    const CustomObject& headband = catalog.CustomObjects[0];
    EXPECT_EQ(headband.DisplayName(), "Head");
    const auto& details = headband.DefaultCollection()->CustomObjectDetailsList.at(0);
    EXPECT_EQ(details.Scale.ToVector3(), (Engine::Vector3{0.85f, 0.9f, 1.0f}));
    // The description in the text is empty, so the collection's own name is shown in its place.
    EXPECT_EQ(headband.DefaultCollection()->DisplayCollectionDescription(), "Fire");
    // Null is a valid answer for an object without choices, so callers have to check before they
    // use the default.
    EXPECT_EQ(catalog.CustomObjects[1].DefaultCollection(), nullptr);

    TestSupport::LogCapture log;
    // Passing true asks for the default to be shown afterwards. There is none here, so the call
    // logs that and returns.
    catalog.CustomObjects[1].SetInactiveAll(true);
    EXPECT_TRUE(log.Contains("CustomObject:  defaultCollection is null for CustomObject.Name: Empty"));
    // The number where a name belongs makes the read throw. The catalog keeps its two objects, so
    // new content takes effect only after it has been read in full.
    EXPECT_THROW(catalog.CreateFromString(R"({"CustomObjects":[{"Name":3}]})"), std::exception);
    EXPECT_EQ(catalog.CustomObjects.size(), 2u) << "a text that does not fit leaves the catalog";
}

// Sets up three choices that share one scene object. The choices are added before the object and
// sprites are bound, because binding goes through the parts that are already there. The handler
// records the name of each choice made active, in order.
class Switching : public testing::Test {
protected:
    Switching() {
        hatObject = &scene.CreateObject("Hat");
        renderer = &hatObject->AddComponent<Engine::SpriteRenderer>();
        hat.AddCustomObjectCollectionToCustomObject(Choice("Cap", false, "cap"));
        hat.AddCustomObjectCollectionToCustomObject(Choice("Crown", false, "crown"));
        hat.AddCustomObjectCollectionToCustomObject(Choice("None", false, ""));
        hat.AssignGameObjectReferences(*hatObject);
        // Sprites are bound by name, one call each. The third choice has an empty sprite name and
        // needs no binding.
        hat.AssignSpriteReferences("cap");
        hat.AssignSpriteReferences("crown");
        // The handler captures the fixture itself, which is fine since hat is a member and goes
        // away with it.
        hat.OnActiveCollectionChanged.Add(
            [this](CustomObject* sender, const OnActiveCollectionChangedEventArgs& args) {
                EXPECT_EQ(sender, &hat);
                raised.push_back(args.DetailsCollection->CollectionName);
            });
    }

    Engine::Scene scene;
    Engine::SceneObject* hatObject = nullptr;
    Engine::SpriteRenderer* renderer = nullptr;
    CustomObject hat{"Hat", ""};
    std::vector<std::string> raised;
};

TEST_F(Switching, ASharedPartEndsUpShownWithTheNewChoicesSprite) {
    // No choice was active yet, so this shows the default, Cap, and raises the event for it. That
    // is why "Cap" comes first in the recorded list.
    hat.SetInactiveAll(true);
    EXPECT_TRUE(hatObject->ActiveSelf());
    EXPECT_EQ(renderer->sprite, "cap");
    // Cap and Crown use the same object. Switching Crown on first and Cap off second would leave
    // the hat hidden.
    EXPECT_EQ(hat.SetActiveCollection("Crown"), hat.GetCollectionByName("Crown"));
    EXPECT_TRUE(hatObject->ActiveSelf()) << "the old choice is switched off before the new one on";
    EXPECT_EQ(renderer->sprite, "crown");
    hat.SetActiveCollection(2);
    EXPECT_EQ(renderer->sprite, "") << "an empty sprite name shows no sprite";
    EXPECT_EQ(raised, (std::vector<std::string>{"Cap", "Crown", "None"}));
}

TEST_F(Switching, ActivatingTheActiveChoiceAgainSwitchesItOffAndOnAndRaisesAgain) {
    hat.SetActiveCollection("Crown");
    // The object is hidden and its sprite overwritten behind the choice's back. If activating the
    // active choice were skipped as a repeat, both would stay wrong.
    hatObject->SetActive(false);
    renderer->sprite = "scribble";
    hat.SetActiveCollection(*hat.ActiveCollection());
    EXPECT_TRUE(hatObject->ActiveSelf());
    EXPECT_EQ(renderer->sprite, "crown");
    EXPECT_EQ(raised, (std::vector<std::string>{"Crown", "Crown"}));
}

TEST_F(Switching, UnknownNamesAndPositionsChangeNothing) {
    hat.SetActiveCollection("Cap");
    TestSupport::LogCapture log;
    EXPECT_EQ(hat.SetActiveCollection("Top Hat"), nullptr);
    EXPECT_TRUE(log.Lines().empty()) << "an unknown name is quietly nothing";
    for (int index : {-1, 3}) {
        EXPECT_EQ(hat.SetActiveCollection(index), nullptr);
        EXPECT_EQ(hat.GetCollectionByIndex(index), nullptr);
    }
    // Two bad positions, each tried with two methods, make four log lines.
    EXPECT_EQ(log.Count("CustomizationManager: Index out of range for CustomObjectDetailsList.Hat"), 4u);
    const CustomObjectDetailsCollection stranger = Choice("Crown");
    // A choice passed by reference is recognised by being the very object in the list. A copy is
    // refused although its name matches.
    EXPECT_EQ(hat.SetActiveCollection(stranger), nullptr) << "a copy is not one of its choices";
    EXPECT_EQ(hat.ActiveCollection()->CollectionName, "Cap");
    EXPECT_EQ(raised, (std::vector<std::string>{"Cap"}));
    EXPECT_EQ(hat.GetIndexForCustomObjectDetailsCollection("None"), 2);
    EXPECT_EQ(hat.GetIndexForCustomObjectDetailsCollection("none"), -1) << "names are case-sensitive";
}

TEST(CustomObjectDetails, APartThatWasNeverBoundIsLoggedAndSkipped) {
    TestSupport::LogCapture log;
    CustomObjectDetails details("Cap", "CustomUIHat", "cap");
    // No scene object was assigned to this part, so the call must log and return without touching
    // one.
    details.SetActive(true);
    EXPECT_TRUE(log.Contains("CustomObjectDetails:  Null gameobject for GameObjectName: CustomUIHat"));
}

TEST(CustomObjectDetails, ScaleAndSpriteApplyWhenSwitchingOffToo) {
    Engine::Scene scene;
    Engine::SceneObject& glasses = scene.CreateObject("Eyewear");
    auto& renderer = glasses.AddComponent<Engine::SpriteRenderer>();
    CustomObjectDetails details("VR", "Eyewear", "vr", {0.85, 0.9, 1.0});
    details.gameObject = &glasses;
    // The scale is written even though the part is being hidden, so it is already right when the
    // part is shown again.
    details.SetActive(false);
    EXPECT_FALSE(glasses.ActiveSelf());
    EXPECT_EQ(glasses.LocalScale(), (Engine::Vector3{0.85f, 0.9f, 1.0f}));
    // The sprite name alone is not enough: without a bound sprite the renderer keeps what it had.
    EXPECT_EQ(renderer.sprite, "") << "its sprite was never bound";
}

} // namespace
