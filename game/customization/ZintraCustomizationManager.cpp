/*
 * Builds the groups of choices for the character, keeps its touch areas and timer label in step
 * with the current choice, and can write the result out as JSON. The constructor lists the
 * artwork, and the load hook then fills the group dictionary from a JSON file or, failing that,
 * from the tables in the Create methods. Both ways subscribe to the timer group, and the load hook
 * subscribes to the eyewear group once the groups exist. Later changes arrive through those two
 * handlers, which work on the scene objects named by the new choice.
 */
#include "game/customization/ZintraCustomizationManager.h"

#include "engine/Log.h"
#include "engine/camera/BoxCollider2D.h"
#include "engine/rendering/WorldText.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "library/customization/SerializableCustomObjects.h"
#include "library/persistence/AppDataSerialization.h"

#include <exception>
#include <fstream>
#include <sstream>
#include <utility>

namespace Zintra {

using Orvalis::Customization::CustomObject;
using Orvalis::Customization::CustomObjectDetails;
using Orvalis::Customization::CustomObjectDetailsCollection;
using Orvalis::Customization::OnActiveCollectionChangedEventArgs;
using Orvalis::Customization::SerializableCustomObjects;
using Orvalis::Customization::SerializableVector3;

bool ZintraCustomizationManager::developmentBuild = false;
std::filesystem::path ZintraCustomizationManager::assetFolder = "assets";

namespace {
constexpr const char* NO_CHOICE_ICON = "ButtonPanelBackgrounds_0";

// A choice that shows one sprite (its icon) on one part; "None" choices show the blank icon and
// no sprite.
struct SingleSpriteChoice {
    const char* name;
    // Empty for a choice without artwork. It must be "" and not null, because a std::string is
    // built from it.
    const char* sprite;
    // Left out by the choices that need no size of their own; the eyewear table fills it for four
    // of its entries.
    SerializableVector3 scale{};
};

// The time's colour on each timer face. The four phones share one object and so one label, and a
// white phone's light screen needs dark text.
struct TimerFace {
    // Compared with the sprite name of a timer choice, so a renamed timer sprite must be renamed
    // here too.
    const char* sprite;
    const char* textColour;
};
constexpr TimerFace TIMER_FACES[] = {{"TorvishPhoneBlack", "#FFFFFF"},
                                     {"TorvishPhoneWhite", "#243B53"},
                                     {"QuibTrackerPhoneBlack", "#FFFFFF"},
                                     {"QuibTrackerPhoneWhite", "#243B53"},
                                     {"StopWatch", "#243B53"}};

// Looks the sprite up by its exact name. "TorvishPhoneWhite" matches the second entry and gives
// "#243B53"; a sprite that is not in the table leaves the label's colour as it was.
void ColourForFace(Engine::WorldText& label, const std::string& sprite) {
    for (const TimerFace& face : TIMER_FACES) {
        if (sprite == face.sprite) {
            label.color = Engine::Color::FromHex(face.textColour);
            return;
        }
    }
}

// The label on itself, else the first on an active child, searched depth first: the object itself
// was just switched on, but it may sit below a parent that is hidden for now.
Engine::WorldText* LabelInside(const Engine::SceneObject& object) {
    // The object's own label wins over those of its children, whatever its own active state is.
    if (auto* own = object.GetComponent<Engine::WorldText>()) {
        return own;
    }
    for (const Engine::SceneObject& child : object.Children()) {
        // A hidden child is skipped with all that lies below it, so a label under a switched-off
        // branch is never returned.
        if (child.ActiveSelf()) {
            if (Engine::WorldText* found = LabelInside(child)) {
                return found;
            }
        }
    }
    return nullptr;
}
} // namespace

// Both values are static and so shared by all managers. They are read while the catalog loads, so
// a later call does not change a catalog that is already built.
void ZintraCustomizationManager::Configure(bool isDevelopmentBuild, std::filesystem::path folder) {
    developmentBuild = isDevelopmentBuild;
    assetFolder = std::move(folder);
}

ZintraCustomizationManager::ZintraCustomizationManager() {
    // The Quib's artwork, as the scene would list it: the blank icon and the timers here, the
    // parts' sprites in the five arrays bound after them.
    CustomizableSprites = {NO_CHOICE_ICON,          "TorvishPhoneBlack",     "TorvishPhoneWhite",
                           "QuibTrackerPhoneBlack", "QuibTrackerPhoneWhite", "StopWatch"};
    // The order is that of the choices in CreateAccessoriesCustomizationDetails, though nothing
    // looks the sprites up by position. A new choice needs its sprite added here as well, so that
    // it gets mapped.
    Accessories = {"quibAccessories-01_0", "quibAccessories-01_1", "quibAccessories-01_2",
                   "quibAccessories-01_3", "quibAccessories-01_4", "quibAccessories-01_5",
                   "quibAccessories-01_6", "quibAccessories-01_7", "quibAccessories-02_2"};
    Headbands = {"QuibParts_4", "quib_part-2_1", "quibAccessories-02_0", "quibAccessories-02_1"};
    // Sorted by sprite number, unlike the eyewear choices, which have an order of their own.
    Eyewear = {"quibAccessories-03_0", "quibAccessories-03_1", "quibAccessories-03_2", "quibAccessories-03_3",
               "quibAccessories-03_4", "quibAccessories-03_5", "quibAccessories-03_6", "quibAccessories-03_7",
               "quibAccessories-03_8", "quibAccessories-03_9"};
    Eyes = {"QuibParts_1",          "quib_part-2_0",        "quibAccessories-04_2",
            "quibAccessories-04_3", "quibAccessories-04_4", "quibAccessories-05_2",
            "quibAccessories-04_5", "quibAccessories-04_6", "quibAccessories-04_7"};
    // Serves two parts: the first four are the fillings' sprites and the last three the torso's.
    // Three are enough for four fillings because Cherry and Blueberry share "QuibParts_8".
    Torso = {"QuibParts_7", "quib_part-2_2",        "quibAccessories-05_0", "quibAccessories-04_0",
             "QuibParts_8", "quibAccessories-05_1", "quibAccessories-04_1"};
}

// The base class describes its fields first, then come the ones added here. TimerLabel is not
// among them, since it is found at run time by the timer's handler.
void ZintraCustomizationManager::DescribeFields(Engine::FieldVisitor& fields) {
    CustomizationManager::DescribeFields(fields);
    fields.Field("LoadFromJSON", LoadFromJSON);
    fields.Field("CustomizationJSON", CustomizationJSON);
    fields.Field("SaveJSONToFileOnLoad", SaveJSONToFileOnLoad);
    fields.Field("Accessories", Accessories);
    fields.Field("Headbands", Headbands);
    fields.Field("Eyewear", Eyewear);
    fields.Field("Eyes", Eyes);
    fields.Field("Torso", Torso);
}

void ZintraCustomizationManager::OnLoadInitialCustomizationDetails() {
    // The file is only tried when LoadFromJSON is set. A failed load returns false before it has
    // added a group, so the built-in catalog starts from the same state as without a file.
    if (!LoadFromJSON || !LoadCatalogFromJSON()) {
        CreateHeadbandCustomizationDetails();
        CreateQuibFillingCustomizationDetails();
        CreateEyesCustomizationDetails();
        CreateTimerCustomizationDetails();
        CreateAccessoriesCustomizationDetails();
        CreateEyewearCustomizationDetails();
    }
    // Done after either way of loading, so one subscription covers both. A catalog file need not
    // contain an eyewear group, hence the test for null.
    if (CustomObject* eyewear = GetCustomObject(EYEWEAR_OBJECT_NAME)) {
        eyewear->OnActiveCollectionChanged.Add(CustomObject::ActiveCollectionChangedEvent::Handler::Bind(
            this, &ZintraCustomizationManager::OnChangeToEyewear));
    }
    // Comes last so that the dump holds the groups that were really loaded, from the file or from
    // the code.
    if (developmentBuild && SaveJSONToFileOnLoad) {
        SaveCatalogDump();
    }
}

// Switches the touch boxes that are direct children of the eyewear's objects. "Red Shades" has the
// sprite "quibAccessories-03_2", so the box goes on; "None" has an empty sprite, so it goes off.
void ZintraCustomizationManager::OnChangeToEyewear(CustomObject* /*sender*/,
                                                   const OnActiveCollectionChangedEventArgs& args) {
    // Without a collection there is no choice to judge by, and the boxes stay as they are.
    if (args.DetailsCollection == nullptr) {
        return;
    }
    for (const CustomObjectDetails& details : args.DetailsCollection->CustomObjectDetailsList) {
        if (details.gameObject == nullptr) {
            continue;
        }
        for (Engine::SceneObject& child : details.gameObject->Children()) {
            if (child.GetComponent<Engine::BoxCollider2D>() != nullptr) {
                // This switches the whole child object and not just its collider, so anything else
                // on that child goes on and off with it.
                child.SetActive(!details.SpriteName.empty());
            }
        }
    }
}

void ZintraCustomizationManager::OnMapGameObjectsAndSpritesToInternalLists() {
    // The list holds pointers, so the five vectors are not copied. CustomizableSprites is not
    // passed on here.
    for (const auto* sprites : {&Accessories, &Headbands, &Eyewear, &Eyes, &Torso}) {
        for (const std::string& sprite : *sprites) {
            MapSpriteToCustomObjects(sprite);
        }
    }
}

// Works in two stages: the whole file is read and parsed first, and only then are groups added.
// The caller relies on this, because false must mean that nothing was added and the built-in
// groups can follow without a clash.
bool ZintraCustomizationManager::LoadCatalogFromJSON() {
    // An absolute path replaces the folder.
    const std::filesystem::path file = assetFolder / CustomizationJSON;
    SerializableCustomObjects catalog;
    try {
        std::ifstream in(file, std::ios::binary);
        // Thrown so that a file that does not open ends in the same catch, log line and fallback
        // as one that cannot be parsed.
        if (!in) {
            throw std::runtime_error("cannot open the file");
        }
        std::ostringstream text;
        text << in.rdbuf();
        catalog.CreateFromString(text.str());
    } catch (const std::exception& failure) {
        Engine::Log::Error("ZintraCustomizationManager: cannot read the catalog " + file.string() + " (" +
                           failure.what() + "); using the built-in catalog.");
        return false;
    }
    for (CustomObject& customObject : catalog.CustomObjects) {
        // Each group is moved out of the local catalog into an object of its own, because the
        // catalog is destroyed when this method returns.
        auto added = std::make_unique<CustomObject>(std::move(customObject));
        // The handler is not part of the file's data, so it is attached here as
        // CreateTimerCustomizationDetails does for the built-in timer. Without it a timer from a
        // file would never set TimerLabel.
        if (added->Name == TIMER_OBJECT_NAME) {
            added->OnActiveCollectionChanged.Add(CustomObject::ActiveCollectionChangedEvent::Handler::Bind(
                this, &ZintraCustomizationManager::OnChangeToTimerGameObject));
        }
        AddCustomGroupToDictionary(std::move(added));
    }
    // A catalog that parses but holds no groups also counts as loaded, and then no built-in groups
    // are added.
    return true;
}

void ZintraCustomizationManager::SaveCatalogDump() const {
    SerializableCustomObjects catalog;
    for (const auto& customObject : CustomGroupDict()) {
        // Copies the group, so the dictionary keeps its own.
        catalog.CustomObjects.push_back(*customObject);
    }
    const Orvalis::Serialization::AppDataSerialization files(
        Orvalis::Serialization::PersistentDataFolder(App().PersistentDataPath()));
    // A failed write is logged by SaveData; the game runs on without the dump.
    static_cast<void>(files.SaveData(CATALOG_DUMP_FILENAME, catalog));
}

// Adds an empty group. Each caller does this before adding choices, since those refer to the group
// by this name. The timer does not go through here because it attaches a handler before the group
// is handed over.
CustomObject* ZintraCustomizationManager::AddCustomObject(const char* name, const char* displayName) {
    return AddCustomGroupToDictionary(std::make_unique<CustomObject>(name, displayName));
}

// Finds the label the time is written to. The parts are tried in the order they were added to the
// choice and the first with a label wins, so for the built-in timers the race object comes before
// the screen object.
void ZintraCustomizationManager::OnChangeToTimerGameObject(CustomObject* /*sender*/,
                                                           const OnActiveCollectionChangedEventArgs& args) {
    if (args.DetailsCollection == nullptr) {
        return;
    }
    for (const CustomObjectDetails& details : args.DetailsCollection->CustomObjectDetailsList) {
        if (details.gameObject == nullptr) {
            continue;
        }
        if (Engine::WorldText* label = LabelInside(*details.gameObject)) {
            // Coloured before it is published in TimerLabel. If no part has a label, neither line
            // runs and TimerLabel keeps its former value.
            ColourForFace(*label, details.SpriteName);
            TimerLabel = label;
            return;
        }
    }
}

namespace {
// One part, one sprite per choice: the shape of the headband, eyes, accessories and eyewear.
void AddSingleSpriteChoices(Orvalis::Customization::CustomizationManager& manager, const std::string& parent,
                            const std::string& part, std::initializer_list<SingleSpriteChoice> choices) {
    for (const SingleSpriteChoice& choice : choices) {
        // Made a std::string so that it can be tested for being empty and passed on as it is.
        const std::string sprite = choice.sprite;
        CustomObjectDetailsCollection collection(parent, choice.name,
                                                 sprite.empty() ? NO_CHOICE_ICON : sprite);
        // Gets the empty sprite unchanged, while the collection above got the blank icon in its
        // place. OnChangeToEyewear depends on this: with the icon's name here, "None" would count
        // as glasses worn.
        collection.AddDetailsToCollection(CustomObjectDetails(choice.name, part, sprite, choice.scale));
        manager.AddCustomObjectCollectionToCustomObject(std::move(collection));
    }
}
} // namespace

void ZintraCustomizationManager::CreateHeadbandCustomizationDetails() {
    AddCustomObject("Headband", "Head");
    AddSingleSpriteChoices(*this, "Headband", "Headband",
                           {{"None", ""},
                            {"Purple Headband", "QuibParts_4"},
                            {"Yellow Headband", "quib_part-2_1"},
                            {"Fire Headband", "quibAccessories-02_0"},
                            {"Striped Headband", "quibAccessories-02_1"}});
}

void ZintraCustomizationManager::CreateQuibFillingCustomizationDetails() {
    AddCustomObject("Filling", "Body");
    // One row per filling. A filling dresses four parts at once, which is why
    // AddSingleSpriteChoices does not fit.
    const struct {
        const char* name;
        const char* filling;
        const char* torso;
        const char* label;
        const char* topLabel;
    } fillings[] = {
        {"Cherry", "QuibParts_7", "QuibParts_8", "LabelCherry", "LabelQuibTop"},
        {"Blueberry", "quib_part-2_2", "QuibParts_8", "LabelBlueberry", "LabelQuibTop"},
        {"Chocolate", "quibAccessories-05_0", "quibAccessories-05_1", "LabelChocolate", "LabelChocolateTop"},
        {"Pizza", "quibAccessories-04_0", "quibAccessories-04_1", "LabelPizza", "LabelPizzaTop"},
    };
    for (const auto& filling : fillings) {
        CustomObjectDetailsCollection collection("Filling", filling.name, filling.filling);
        // For Cherry the loop adds "QuibParts_7" on Filling, "QuibParts_8" on Torso, and then
        // LabelCherry and LabelQuibTop without a sprite. The filling's sprite also serves as the
        // choice's icon.
        collection.AddDetailsToCollection(CustomObjectDetails(filling.name, "Filling", filling.filling));
        collection.AddDetailsToCollection(CustomObjectDetails(filling.name, "Torso", filling.torso));
        // The labels differ by the object that is named and not by a sprite, so the sprite stays
        // empty.
        collection.AddDetailsToCollection(CustomObjectDetails(filling.name, filling.label, ""));
        collection.AddDetailsToCollection(CustomObjectDetails(filling.name, filling.topLabel, ""));
        AddCustomObjectCollectionToCustomObject(std::move(collection));
    }
}

// There is no "None" entry here, so each choice of this group has a sprite.
void ZintraCustomizationManager::CreateEyesCustomizationDetails() {
    AddCustomObject("Eyes", "Eyes");
    AddSingleSpriteChoices(*this, "Eyes", "Eyes",
                           {{"Eyes", "QuibParts_1"},
                            {"Lashes", "quib_part-2_0"},
                            {"Green Eyes", "quibAccessories-04_2"},
                            {"Blue Eyes", "quibAccessories-04_3"},
                            {"Red Eyes", "quibAccessories-04_4"},
                            {"Brown Eyes", "quibAccessories-05_2"},
                            {"Googly Eyes", "quibAccessories-04_5"},
                            {"Sleepy Eyes", "quibAccessories-04_6"},
                            {"Blue-Green Eyes", "quibAccessories-04_7"}});
}

void ZintraCustomizationManager::CreateTimerCustomizationDetails() {
    auto timer = std::make_unique<CustomObject>(TIMER_OBJECT_NAME, "Timer");
    // Attached before the group is moved into the dictionary, because the local pointer is null
    // after that.
    timer->OnActiveCollectionChanged.Add(CustomObject::ActiveCollectionChangedEvent::Handler::Bind(
        this, &ZintraCustomizationManager::OnChangeToTimerGameObject));
    AddCustomGroupToDictionary(std::move(timer));
    // The four phones name the same two objects and differ only in sprite; the stopwatch has two
    // objects of its own.
    const struct {
        const char* name;
        const char* description;
        const char* raceObject;
        const char* screenObject;
    } timers[] = {
        {"Torvish Black", "Torvish Black", "TorvishPhone", "CustomUITorvishPhone"},
        {"Torvish White", "Torvish White", "TorvishPhone", "CustomUITorvishPhone"},
        {"Quib Phone Black", "Quib Phone Black", "TorvishPhone", "CustomUITorvishPhone"},
        {"Quib Phone White", "Quib Phone White", "TorvishPhone", "CustomUITorvishPhone"},
        {"Stopwatch", "", "StopWatch", "CustomUIStopWatch"},
    };
    // Runs parallel to the table above: index 3 pairs "Quib Phone White" with
    // "QuibTrackerPhoneWhite". The loop is bounded by the other table, so a new timer needs an
    // entry in both, at the same place.
    const char* sprites[] = {"TorvishPhoneBlack", "TorvishPhoneWhite", "QuibTrackerPhoneBlack",
                             "QuibTrackerPhoneWhite", "StopWatch"};
    for (size_t i = 0; i < std::size(timers); ++i) {
        const auto& choice = timers[i];
        CustomObjectDetailsCollection collection(TIMER_OBJECT_NAME, choice.name, sprites[i],
                                                 choice.description);
        // The race object must stay first, because OnChangeToTimerGameObject stops at the first
        // part with a label.
        collection.AddDetailsToCollection(CustomObjectDetails(choice.name, choice.raceObject, sprites[i]));
        collection.AddDetailsToCollection(CustomObjectDetails(choice.name, choice.screenObject, sprites[i]));
        AddCustomObjectCollectionToCustomObject(std::move(collection));
    }
}

void ZintraCustomizationManager::CreateAccessoriesCustomizationDetails() {
    AddCustomObject("Accessories", "Accessories");
    AddSingleSpriteChoices(*this, "Accessories", "Accessories",
                           {{"None", ""},
                            {"Black Headphones", "quibAccessories-01_0"},
                            {"Blue Headphones", "quibAccessories-01_1"},
                            {"Red Headphones", "quibAccessories-01_2"},
                            {"Pink Headphones", "quibAccessories-01_3"},
                            {"Green Headphones", "quibAccessories-01_4"},
                            {"Yellow Headphones", "quibAccessories-01_5"},
                            {"Pink Bunny Ears", "quibAccessories-01_6"},
                            {"White Bunny Ears", "quibAccessories-01_7"},
                            {"Crazy Hair", "quibAccessories-02_2"}});
}

void ZintraCustomizationManager::CreateEyewearCustomizationDetails() {
    // The name has to equal EYEWEAR_OBJECT_NAME, by which the load hook finds the group to
    // subscribe to.
    AddCustomObject("Eyewear", "Eyewear");
    // Shared by three of the glasses; the VR goggles differ in the second value, 0.9 in place of
    // 0.85.
    const SerializableVector3 glasses{0.85, 0.85, 1.0};
    AddSingleSpriteChoices(*this, "Eyewear", "Eyewear",
                           {{"None", ""},
                            {"Blue Shades", "quibAccessories-03_0"},
                            {"Red Shades", "quibAccessories-03_2"},
                            {"Green Shades", "quibAccessories-03_4"},
                            {"Pink Shades", "quibAccessories-03_5"},
                            {"Black Shades", "quibAccessories-03_7"},
                            {"Cool Shades", "quibAccessories-03_6"},
                            {"Round Glasses", "quibAccessories-03_1", glasses},
                            {"Clown Glasses", "quibAccessories-03_9", glasses},
                            {"Disguise", "quibAccessories-03_3", glasses},
                            {"VR Goggles", "quibAccessories-03_8", {0.85, 0.9, 1.0}}});
}

} // namespace Zintra
