// The manager over a small two-part character: binding by name, and showing saved selections.

#include "library/customization/CustomizationManager.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "library/persistence/PreferencesManager.h"
#include "tests/common/LogCapture.h"
#include "tests/common/PreferencesTestKeys.h"
#include "tests/common/TempDirectory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Orvalis::Customization::CustomizationManager;
using Orvalis::Customization::CustomObject;
using Orvalis::Customization::CustomObjectDetails;
using Orvalis::Customization::CustomObjectDetailsCollection;
using Orvalis::Customization::CustomObjectPreferences;
using Orvalis::Customization::CustomObjectSelection;

namespace {

// Headband: "None" (default) and "Red"; Eyes: "Eyes" (default) and "Lashes".
class TwoPartManager : public CustomizationManager {
public:
    // Separates an Init that finished binding (1) from one that stopped early (0).
    int boundHookCalls = 0;

protected:
    // The parts are registered before their choices, because a collection whose part is not yet
    // known is reported and not added. The tests expect the first choice added to a part to be its
    // default, so the order within a part matters too.
    void OnLoadInitialCustomizationDetails() override {
        AddCustomGroupToDictionary(std::make_unique<CustomObject>("Headband", "Head"));
        AddCustomGroupToDictionary(std::make_unique<CustomObject>("Eyes", ""));
        // The sprite name is empty on purpose: choosing "None" clears the renderer, while its icon
        // "blank" still has to be found among the sprites listed.
        AddChoice("Headband", "None", "blank", "");
        AddChoice("Headband", "Red", "red", "red");
        AddChoice("Eyes", "Eyes", "eyes", "eyes");
        AddChoice("Eyes", "Lashes", "lashes", "lashes");
    }
    void OnMapGameObjectsAndSpritesToInternalLists() override { ++boundHookCalls; }

private:
    // Wraps one detail in a collection of the same name, so a choice is looked up by that name and
    // changes a single sprite. Only names are stored here; Init matches them with the scene's
    // objects and the listed sprites.
    void AddChoice(const std::string& part, const std::string& name, const std::string& icon,
                   const std::string& sprite) {
        CustomObjectDetailsCollection collection(part, name, icon);
        collection.AddDetailsToCollection(CustomObjectDetails(name, part, sprite));
        AddCustomObjectCollectionToCustomObject(std::move(collection));
    }
};

// A scene with Character/Headband, Character/Eyes and a separate controller. The constructor stops
// short of Init, so a test can still change the sprite list that Init will bind.
class Manager : public testing::Test {
protected:
    Manager() {
        Engine::SceneObject& character = scene.CreateObject("Character");
        for (const char* part : {"Headband", "Eyes"}) {
            // The renderer is what the manager writes the chosen sprite to and what SpriteOn reads
            // back.
            scene.CreateObject(part, &character).AddComponent<Engine::SpriteRenderer>();
        }
        manager = &scene.CreateObject("Controller").AddComponent<TwoPartManager>();
        // "blank" is used by an icon alone. CustomizableGameObjects is left for Init to fill from
        // the part names.
        manager->CustomizableSprites = {"red", "eyes", "lashes", "blank"};
    }

    // Neither the object nor its renderer is checked, so the part must be one the constructor
    // created.
    const std::string& SpriteOn(const char* part) const {
        return scene.Find(std::string("Character/") + part)->GetComponent<Engine::SpriteRenderer>()->sprite;
    }

    // SetCustomSelections corrects and completes the record in place, so what is returned is the
    // saved list after recording, not the one passed in. The sprites shown stay as they are until
    // the next call.
    std::vector<CustomObjectSelection> ShowSaved(std::vector<CustomObjectSelection> saved) {
        prefs.customAppearanceSelections = std::move(saved);
        manager->SetCustomSelections(prefs);
        return prefs.customAppearanceSelections;
    }

    // Declared first, so it exists before the scene and is destroyed after it.
    TestSupport::LogCapture log;
    Engine::Scene scene;
    // Refers to the component added to the scene's controller; the fixture does not delete it.
    TwoPartManager* manager = nullptr;
    CustomObjectPreferences prefs;
};

TEST_F(Manager, FindsThePartsByNameAndBindsTheSpritesListed) {
    manager->Init();
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    EXPECT_EQ(manager->boundHookCalls, 1);
    ASSERT_EQ(manager->CustomizableGameObjects.size(), 2u);
    const CustomObject* eyes = manager->GetCustomObject("Eyes");
    // "Lashes" is not the default, so this shows that choices not on display are bound as well.
    EXPECT_EQ(eyes->GetCollectionByName("Lashes")->CustomObjectDetailsList[0].gameObject,
              scene.Find("Character/Eyes"));
    EXPECT_EQ(eyes->GetCollectionByName("Lashes")->UISprite, "lashes");
    EXPECT_EQ(manager->GetCustomObject("Headband")->GetCollectionByName("None")->UISprite, "blank")
        << "a sprite that only an icon uses is bound and not reported";
    // Lookup by name is case sensitive.
    EXPECT_EQ(manager->GetCustomObject("eyes"), nullptr);
}

TEST_F(Manager, ReportsWhatCannotBeBound) {
    // Added before Init, which is where sprites are matched with the details. The calls after Init
    // each provoke one more report.
    manager->CustomizableSprites.push_back("stray");
    manager->Init();
    manager->MapSpriteToCustomObjects("");
    manager->MapGameObjectToCustomObjects(nullptr);
    manager->AddCustomObjectCollectionToCustomObject(CustomObjectDetailsCollection("Wings", "Big", "big"));
    // "Wings" was refused just above, so there is no such part to activate: the result is null and
    // the last line below is logged.
    EXPECT_EQ(manager->SetActiveCustomObjectDetailsCollection("Wings", 0), nullptr);
    EXPECT_EQ(manager->AddCustomGroupToDictionary(std::make_unique<CustomObject>("Eyes", "")), nullptr);
    for (const char* line : {
             "Customization Manager: Unable to find CustomObjectDetails to match sprite : stray",
             "Customization manager: Attempting to add an empty sprite to a CustomObjectGroup.",
             "Customization manager: Attempting to add an empty game object to a CustomObjectGroup.",
             "Customization Manager: Attempting to add custom object collection to a customObject that does "
             "not "
             "exist.  CustomObject name: Wings",
             "CustomizationManager: Null CustomObject  - error.Wings",
         }) {
        // Exactly one line for each mistake; a report made twice would fail as well.
        EXPECT_EQ(log.Count(line), 1u) << line;
    }
    // The refused group had no choices. Had it replaced the first one, this list would be empty
    // instead of holding "Eyes" and "Lashes".
    EXPECT_EQ(manager->GetCustomObject("Eyes")->CODetailsCollectionList.size(), 2u) << "the first Eyes stays";
}

TEST_F(Manager, WithNothingToBindItSaysSoAndSkipsTheSubclassHook) {
    // An empty sprite list is enough for Init to stop before the hook, even though the scene still
    // has both parts.
    manager->CustomizableSprites.clear();
    manager->Init();
    EXPECT_TRUE(
        log.Contains("CustomizationManager does not have GameObjects and Sprites assigned in the editor."));
    EXPECT_EQ(manager->boundHookCalls, 0);
}

TEST_F(Manager, AFirstStartShowsAndRecordsEveryDefault) {
    manager->Init();
    // With nothing saved, the defaults are recorded in the order the parts were registered:
    // Headband, then Eyes.
    EXPECT_EQ(ShowSaved({}), (std::vector<CustomObjectSelection>{{"Headband", "None"}, {"Eyes", "Eyes"}}));
    EXPECT_TRUE(prefs.IsModified);
    // "None" has an empty sprite; its icon "blank" must not end up on the character.
    EXPECT_EQ(SpriteOn("Headband"), "");
    EXPECT_EQ(SpriteOn("Eyes"), "eyes");
}

// Recorded entries keep their place, and parts without an entry are appended with their default.
// Saving only Eyes.Lashes thus gives Eyes.Lashes followed by Headband.None.
TEST_F(Manager, SavedSelectionsAreShownAndStaleOnesFallBackToTheDefault) {
    const struct {
        const char* name;
        std::vector<CustomObjectSelection> saved;
        // Serves as both the expected sprite and the expected icon name, which works because the
        // Eyes choices use the same name for the two.
        const char* eyesShown;
        std::vector<CustomObjectSelection> recorded;
    } cases[] = {
        {"a saved choice", {{"Eyes", "Lashes"}}, "lashes", {{"Eyes", "Lashes"}, {"Headband", "None"}}},
        {"a removed choice", {{"Eyes", "Laser Eyes"}}, "eyes", {{"Eyes", "Eyes"}, {"Headband", "None"}}},
        {"a duplicate: the first, which recording updates, wins",
         {{"Eyes", "Lashes"}, {"Eyes", "Eyes"}},
         "lashes",
         {{"Eyes", "Lashes"}, {"Eyes", "Eyes"}, {"Headband", "None"}}},
        {"an unknown part is kept",
         {{"Wings", "Big"}, {"Headband", "Red"}},
         "eyes",
         {{"Wings", "Big"}, {"Headband", "Red"}, {"Eyes", "Eyes"}}},
    };
    // Init runs once and the cases share the manager, so each one starts from what the one before
    // it left: the second must bring the eyes back from "lashes".
    manager->Init();
    for (const auto& c : cases) {
        EXPECT_EQ(ShowSaved(c.saved), c.recorded) << c.name;
        EXPECT_EQ(SpriteOn("Eyes"), c.eyesShown) << c.name;
        EXPECT_EQ(manager->GetCustomObject("Eyes")->ActiveCollection()->UISpriteName, c.eyesShown) << c.name;
    }
    // Depends on the last case, the only one that saves Headband.Red.
    EXPECT_EQ(SpriteOn("Headband"), "red");
    // One line over four cases: the fallback is reported for the removed choice alone.
    EXPECT_EQ(log.Count("CustomizationManager: saved choice Eyes.Laser Eyes no longer exists; showing and "
                        "recording Eyes.Eyes."),
              1u);
}

TEST(CustomObjectPreferences, IsTheCustomizationRecordAndKeepsTheSelectionsInItsFile) {
    // Declared before the managers, so the folder is still there when they are destroyed.
    TestSupport::TempDirectory folder;
    // Each call makes a manager with an empty record over the same folder, which stands for a
    // restart of the program.
    auto makeManager = [&] {
        return std::make_unique<Orvalis::Persistence::PreferencesManager>(
            true, Orvalis::Serialization::PersistentDataFolder(folder.Path()),
            TestSupport::PreferencesTestKeys(), std::make_unique<CustomObjectPreferences>());
    };
    auto first = makeManager();
    // The cast to a reference throws if the manager holds another type of record, which fails the
    // test here.
    auto& prefs = dynamic_cast<CustomObjectPreferences&>(*first->CustomObjectPreferences());
    EXPECT_EQ(first->Find("CUSTOMIZATION"), &prefs);
    prefs.UpdateCustomObjectPreferences("Eyes", "Lashes");
    prefs.UpdateCustomObjectPreferences("Timer", "Stopwatch");
    // A second update of a part changes its entry in place: Eyes stays ahead of Timer in the JSON
    // below instead of moving to the end.
    prefs.UpdateCustomObjectPreferences("Eyes", "Red Eyes");
    EXPECT_EQ(
        prefs.GetJSONSaveData(),
        R"({"customAppearanceSelections":[{"CustomObjectName":"Eyes","CustomObjectDetailsCollectionName":)"
        R"("Red Eyes"},{"CustomObjectName":"Timer","CustomObjectDetailsCollectionName":"Stopwatch"}]})");
    first->SavePreferences();
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "CUOBPR.DAT"));

    // This manager's record starts empty, so the selections compared below can only come from the
    // file.
    auto second = makeManager();
    second->LoadPreferences();
    auto& loaded = dynamic_cast<CustomObjectPreferences&>(*second->CustomObjectPreferences());
    EXPECT_EQ(loaded.customAppearanceSelections, prefs.customAppearanceSelections);
    EXPECT_EQ(loaded.GetCustomObjectSelection("Timer")->FullName(), "Timer.Stopwatch");
    EXPECT_EQ(loaded.GetCustomObjectSelection("Headband"), nullptr);
}

} // namespace
