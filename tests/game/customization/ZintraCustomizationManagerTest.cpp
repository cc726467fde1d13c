// The Quib's catalog on the shipped Quib (assets/scenes/quib.json): the six parts and their
// choices, the defaults a first start shows, the timer label, and the catalog as a file.

#include "game/customization/ZintraCustomizationManager.h"
#include "engine/animation/AnimatorControllerLibrary.h"
#include "engine/app/HeadlessApplication.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/rendering/WorldText.h"
#include "engine/scene/Scene.h"
#include "engine/serialization/SceneFile.h"
#include "engine/ui/DisplayComponentTypes.h"
#include "game/AvatarComponentTypes.h"
#include "library/customization/SerializableCustomObjects.h"
#include "library/persistence/JsonSerializer.h"
#include "tests/common/LogCapture.h"
#include "tests/common/TempDirectory.h"
#include "tests/common/TestAssets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using Orvalis::Customization::CustomObjectPreferences;
using Orvalis::Customization::SerializableCustomObjects;
using Orvalis::Serialization::JsonSerializer;
using Zintra::ZintraCustomizationManager;

namespace {

// Loads the shipped Quib alone, without the rest of the game, and adds a manager that is not yet
// initialised. Each test decides when to call Init, directly or through Start, so it can set flags
// on the manager first.
class QuibCatalog : public testing::Test {
protected:
    // Component types have to be registered before a scene file that uses them is loaded; once is
    // enough for the whole suite.
    static void SetUpTestSuite() {
        Engine::DisplayComponentTypes::Register();
        Zintra::AvatarComponentTypes::Register();
        Engine::AnimatorControllerLibrary::SetAssetFolder(TestSupport::AssetDirectory());
    }

    QuibCatalog() : scene(std::make_unique<Engine::HeadlessApplication>(Options())) {
        // These settings are static and outlive the manager, so the destructor puts the defaults
        // back for the tests that follow.
        ZintraCustomizationManager::Configure(false, TestSupport::AssetDirectory());
        puppet = Engine::SceneFile::Load(scene, TestSupport::AssetDirectory() / "scenes/quib.json").at(0);
        manager = &scene.CreateObject("GameController").AddComponent<ZintraCustomizationManager>();
    }
    ~QuibCatalog() override { ZintraCustomizationManager::Configure(false, "assets"); }

    // Called while scene is being constructed, so it may use only members declared before scene.
    Engine::ApplicationOptions Options() const {
        Engine::ApplicationOptions options;
        options.dataDirectory = data.Path();
        return options;
    }

    // Init and a first start's selections, as the controller runs them.
    void Start() {
        // Init has to come first, since it builds the catalog that the selections are looked up
        // in. With prefs still empty, each part falls back to its default, which is then recorded
        // in prefs.
        manager->Init();
        manager->SetCustomSelections(prefs);
    }

    Engine::SceneObject& Part(const std::string& name) const { return *puppet->FindDescendant(name); }
    const std::string& Sprite(const std::string& part) const {
        return Part(part).GetComponent<Engine::SpriteRenderer>()->sprite;
    }
    // SetActiveCollection returns null for a choice it does not know, so a misspelt name fails
    // here and not in a later check.
    void Choose(const std::string& part, const std::string& choice) {
        ASSERT_NE(manager->GetCustomObject(part)->SetActiveCollection(choice), nullptr) << choice;
    }

    // The order of these members matters: scene's constructor reads the path of data, and log has
    // to be listening before anything is loaded. Destruction runs in reverse, so the scene is gone
    // before the folder is.
    TestSupport::TempDirectory data;
    TestSupport::LogCapture log;
    Engine::Scene scene;
    Engine::SceneObject* puppet = nullptr;
    ZintraCustomizationManager* manager = nullptr;
    CustomObjectPreferences prefs;
};

TEST_F(QuibCatalog, OffersSixPartsInOrderWithTheirChoices) {
    manager->Init();
    const struct {
        const char* name;
        const char* displayName;
        size_t choices;
        const char* firstChoice;
        const char* lastChoice;
    } parts[] = {
        {"Headband", "Head", 5, "None", "Striped Headband"},
        {"Filling", "Body", 4, "Cherry", "Pizza"},
        {"Eyes", "Eyes", 9, "Eyes", "Blue-Green Eyes"},
        {"Timer", "Timer", 5, "Torvish Black", "Stopwatch"},
        {"Accessories", "Accessories", 10, "None", "Crazy Hair"},
        {"Eyewear", "Eyewear", 11, "None", "VR Goggles"},
    };
    const auto& objects = manager->CustomGroupDict();
    // Has to stop the test on a wrong count, because parts is indexed by the catalog's size.
    ASSERT_EQ(objects.size(), std::size(parts));
    for (size_t i = 0; i < objects.size(); ++i) {
        const auto& part = parts[i];
        const auto& object = *objects[i];
        EXPECT_EQ(object.Name, part.name);
        EXPECT_EQ(object.DisplayName(), part.displayName);
        ASSERT_EQ(object.CODetailsCollectionList.size(), part.choices) << part.name;
        // Compares addresses: the default is the first choice in the list itself, not an equal
        // copy.
        EXPECT_EQ(object.DefaultCollection(), &object.CODetailsCollectionList.front()) << part.name;
        EXPECT_EQ(object.CODetailsCollectionList.front().CollectionName, part.firstChoice);
        EXPECT_EQ(object.CODetailsCollectionList.back().CollectionName, part.lastChoice);
        for (const auto& choice : object.CODetailsCollectionList) {
            EXPECT_EQ(choice.CustomObjectParentName, part.name);
            EXPECT_EQ(choice.DisplayCollectionDescription(), choice.CollectionName);
            // A sprite is named in one field and bound in another; after Init the two agree if the
            // name was found.
            EXPECT_EQ(choice.UISprite, choice.UISpriteName) << choice.FullName() << ": its icon is bound";
            for (const auto& details : choice.CustomObjectDetailsList) {
                if (!details.SpriteName.empty()) {
                    EXPECT_EQ(details.sprite, details.SpriteName) << choice.FullName();
                }
            }
        }
    }
    // The message is evaluated only if the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

TEST_F(QuibCatalog, EverySpriteItBindsIsArtworkThatShips) {
    // Init is not needed, as the lists are already filled when the manager is created.
    std::vector<std::string> sprites = manager->CustomizableSprites;
    for (const auto* list :
         {&manager->Accessories, &manager->Headbands, &manager->Eyewear, &manager->Eyes, &manager->Torso}) {
        sprites.insert(sprites.end(), list->begin(), list->end());
    }
    // Fixes the total, so that an emptied list cannot slip through the loop below with nothing to
    // check.
    EXPECT_EQ(sprites.size(), 45u);
    for (const std::string& sprite : sprites) {
        EXPECT_TRUE(
            std::filesystem::exists(TestSupport::AssetDirectory() / "sprites/quib" / (sprite + ".svg")))
            << sprite;
    }
}

// One choice can reach several objects: Filling also sets the Torso sprite and the labels, and
// Timer switches between the phone and the stopwatch. That is why eight objects are checked for
// six parts.
TEST_F(QuibCatalog, AnEmptyRecordDressesTheQuibInTheDefaults) {
    Start();
    const struct {
        const char* part;
        bool active;
        const char* sprite;
    } shown[] = {
        {"Headband", true, ""},
        {"Filling", true, "QuibParts_7"},
        {"Torso", true, "QuibParts_8"},
        {"Eyes", true, "QuibParts_1"},
        {"TorvishPhone", true, "TorvishPhoneBlack"},
        {"StopWatch", false, "StopWatch"},
        {"Accessories", true, ""},
        {"Eyewear", true, ""},
    };
    for (const auto& part : shown) {
        EXPECT_EQ(Part(part.part).ActiveSelf(), part.active) << part.part;
        EXPECT_EQ(Sprite(part.part), part.sprite) << part.part;
    }
    for (const char* label : {"LabelCherry", "LabelQuibTop"}) {
        EXPECT_TRUE(Part(label).ActiveSelf()) << label;
    }
    for (const char* label :
         {"LabelBlueberry", "LabelChocolate", "LabelChocolateTop", "LabelPizza", "LabelPizzaTop"}) {
        EXPECT_FALSE(Part(label).ActiveSelf()) << label;
    }
    EXPECT_EQ(prefs.customAppearanceSelections.size(), 6u);
    EXPECT_EQ(prefs.GetCustomObjectSelection("Timer")->CustomObjectDetailsCollectionName, "Torvish Black");
    // Recording the defaults counts as a change, so a first start leaves something to save.
    EXPECT_TRUE(prefs.IsModified);
    // A target missing from the scene is logged and passed over; the remaining parts are still
    // dressed, as the checks above show.
    EXPECT_TRUE(
        log.Contains("CustomObjectDetails:  Null gameobject for GameObjectName: CustomUITorvishPhone"))
        << "the customization screen's copy is not in this scene";
}

TEST_F(QuibCatalog, TheTimerLabelFollowsTheChosenTimer) {
    Start();
    Engine::WorldText* phoneLabel = Part("TorvishPhone").GetComponentInChildren<Engine::WorldText>();
    // The phone's label is expected already after the defaults, before any timer has been picked
    // by hand.
    EXPECT_EQ(manager->TimerLabel, phoneLabel);
    Choose("Timer", "Stopwatch");
    EXPECT_FALSE(Part("TorvishPhone").ActiveSelf());
    ASSERT_TRUE(Part("StopWatch").ActiveSelf());
    EXPECT_EQ(manager->TimerLabel, Part("StopWatch").GetComponentInChildren<Engine::WorldText>());
    Choose("Timer", "Quib Phone White");
    // The phone choices share one object and one label and differ in sprite, so the pointer from
    // the start is valid again.
    EXPECT_EQ(manager->TimerLabel, phoneLabel);
    EXPECT_EQ(Sprite("TorvishPhone"), "QuibTrackerPhoneWhite");
}

TEST_F(QuibCatalog, TheTimeIsDarkOnAWhitePhoneAndLightOnABlackOne) {
    Start();
    const struct {
        const char* choice;
        const char* colour;
    } faces[] = {{"Torvish White", "#243B53FF"},
                 {"Quib Phone Black", "#FFFFFFFF"},
                 {"Quib Phone White", "#243B53FF"},
                 {"Torvish Black", "#FFFFFFFF"},
                 {"Stopwatch", "#243B53FF"}};
    // The start is a black phone and the list alternates dark and light, so each step needs a
    // change of colour and a leftover one would fail.
    for (const auto& face : faces) {
        Choose("Timer", face.choice);
        EXPECT_EQ(manager->TimerLabel->color.ToHex(), face.colour) << face.choice;
    }
}

// Cherry is worn first, so this covers both halves of the swap: the old choice's labels go off and
// the new one's come on.
TEST_F(QuibCatalog, ChocolateSwapsTheLabelsAndTheFillingAndCrust) {
    Start();
    Choose("Filling", "Chocolate");
    for (const char* label : {"LabelCherry", "LabelQuibTop"}) {
        EXPECT_FALSE(Part(label).ActiveSelf()) << label;
    }
    for (const char* label : {"LabelChocolate", "LabelChocolateTop"}) {
        EXPECT_TRUE(Part(label).ActiveSelf()) << label;
    }
    EXPECT_EQ(Sprite("Filling"), "quibAccessories-05_0");
    EXPECT_EQ(Sprite("Torso"), "quibAccessories-05_1");
}

TEST_F(QuibCatalog, GogglesAreScaledAndShadesPutTheScaleBack) {
    Start();
    Choose("Eyewear", "VR Goggles");
    // The scale belongs to the choice, not to the part. Without a reset, the shades would inherit
    // the 0.85 by 0.9 of the goggles.
    EXPECT_EQ(Part("Eyewear").LocalScale(), (Engine::Vector3{0.85f, 0.9f, 1.0f}));
    EXPECT_EQ(Sprite("Eyewear"), "quibAccessories-03_8");
    Choose("Eyewear", "Blue Shades");
    EXPECT_EQ(Part("Eyewear").LocalScale(), Engine::Vector3::One());
}

TEST_F(QuibCatalog, ADevelopmentBuildDumpsTheCatalogAndThatFileCanBeTheCatalog) {
    // Has to precede Init, which writes the dump into the data folder.
    ZintraCustomizationManager::Configure(true, TestSupport::AssetDirectory());
    manager->Init();
    const std::filesystem::path dump = data.Path() / ZintraCustomizationManager::CATALOG_DUMP_FILENAME;
    ASSERT_TRUE(std::filesystem::exists(dump));
    std::ifstream in(dump);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // rfind with position 0 matches only at the very start, so this checks the opening of the
    // text, including the order of the fields.
    EXPECT_EQ(written.rfind(R"({"CustomObjects":[{"displayName":"Head","Name":"Headband",)", 0), 0u);
    EXPECT_NE(written.find(R"("SpriteName":"quibAccessories-03_8","Scale":{"x":0.85,"y":0.9,"z":1.0})"),
              std::string::npos);

    // Turns the dump off again, so that the second manager does not overwrite the catalog it is
    // about to read.
    ZintraCustomizationManager::Configure(false, TestSupport::AssetDirectory());
    auto& fromFile = scene.CreateObject("Other").AddComponent<ZintraCustomizationManager>();
    fromFile.LoadFromJSON = true;
    fromFile.CustomizationJSON = dump.string();
    fromFile.Init();
    SerializableCustomObjects reread;
    for (const auto& object : fromFile.CustomGroupDict()) {
        // Copies the objects into the serializable form, so that the catalog read back can be
        // written out and compared with the first text character by character.
        reread.CustomObjects.push_back(*object);
    }
    EXPECT_EQ(JsonSerializer::ToJsonText(reread), written);
    fromFile.SetCustomSelections(prefs);
    fromFile.GetCustomObject("Timer")->SetActiveCollection("Stopwatch");
    // The label is not part of what the test reads from the catalog text; it shows that a loaded
    // Timer is wired to the manager just as the built-in one is.
    EXPECT_EQ(fromFile.TimerLabel, Part("StopWatch").GetComponentInChildren<Engine::WorldText>())
        << "the timer from a file follows its label too";
}

TEST_F(QuibCatalog, AReleaseBuildWritesNoDumpAndAnUnreadableCatalogFallsBackToTheBuiltInOne) {
    // Dumping is already off from the fixture's constructor, so only the catalog path is set up
    // here, before Init reads it.
    manager->LoadFromJSON = true;
    manager->CustomizationJSON = "no/such/catalog.json";
    manager->Init();
    EXPECT_FALSE(std::filesystem::exists(data.Path() / ZintraCustomizationManager::CATALOG_DUMP_FILENAME));
    EXPECT_EQ(manager->CustomGroupDict().size(), 6u);
    // Exactly one line: the failed read is reported once, and building the six parts from the
    // built-in catalog adds no message of its own.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("ZintraCustomizationManager: cannot read the catalog"),
              std::string::npos);
}

} // namespace
