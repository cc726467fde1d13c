// quib_outfits: draws the Quib of the game's scene files in a few outfits, each put on through the
// customization manager exactly as the customization screen does, and writes one PNG per outfit.
//
//   quib_outfits OUT_FOLDER [WIDTH HEIGHT]      (default 480 x 480; $ZINTRA_ASSETS picks the assets)
//
// Run with SDL_VIDEODRIVER=dummy on machines without a display.
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/animation/AnimatorControllerLibrary.h"
#include "engine/rendering/WorldText.h"
#include "engine/scene/Scene.h"
#include "engine/serialization/SceneFile.h"
#include "engine/ui/DisplayComponentTypes.h"
#include "game/AvatarComponentTypes.h"
#include "game/customization/ZintraCustomizationManager.h"
#include "platform/sdl/RenderingServices.h"
#include "platform/sdl/SceneScreenshot.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The file name has no extension; main adds .png. Part and choice go to the preferences as they
// stand, so they must match the names used there.
struct Outfit {
    const char* file;
    std::vector<std::pair<const char*, const char*>> choices; // part, choice
};

// A part that an outfit leaves out gets no entry in its preferences; the first outfit names none
// and so shows what the manager does with empty preferences.
const std::vector<Outfit> OUTFITS = {
    {"default", {}},
    {"chocolate-stopwatch-vr-bunny",
     {{"Filling", "Chocolate"},
      {"Timer", "Stopwatch"},
      {"Eyewear", "VR Goggles"},
      {"Accessories", "Pink Bunny Ears"}}},
    {"pizza-fire-googly-headphones",
     {{"Filling", "Pizza"},
      {"Headband", "Fire Headband"},
      {"Eyes", "Googly Eyes"},
      {"Accessories", "Red Headphones"},
      {"Timer", "Quib Phone White"}}},
    {"blueberry-lashes-round-hair",
     {{"Filling", "Blueberry"},
      {"Eyes", "Lashes"},
      {"Eyewear", "Round Glasses"},
      {"Accessories", "Crazy Hair"},
      {"Headband", "Striped Headband"}}},
    {"cherry-shades-disguise",
     {{"Eyewear", "Disguise"}, {"Headband", "Purple Headband"}, {"Timer", "Torvish White"}}},
};

// The environment wins over the folder compiled in as ZINTRA_SOURCE_ASSETS.
std::filesystem::path Assets() {
    const char* fromEnvironment = std::getenv("ZINTRA_ASSETS");
    return fromEnvironment ? std::filesystem::path(fromEnvironment)
                           : std::filesystem::path(ZINTRA_SOURCE_ASSETS);
}

} // namespace

int main(int argc, char** argv) {
    // Width and height come together or not at all, so a lone width is a usage error.
    if (argc != 2 && argc != 4) {
        std::cerr << "usage: quib_outfits OUT_FOLDER [WIDTH HEIGHT]\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const int width = argc == 4 ? std::atoi(argv[2]) : 480;
    const int height = argc == 4 ? std::atoi(argv[3]) : 480;
    const std::filesystem::path assets = Assets();
    std::filesystem::create_directories(out);

    const Engine::Settings settings = Engine::Settings::Load(assets / "settings.json", {});
    Engine::Sdl::RenderingServices rendering(settings, assets);
    Engine::Sdl::SceneScreenshot screenshot(rendering);
    // These calls take no scene or other object, so they are made once, ahead of the loop that
    // loads scenes and adds a manager to each.
    Engine::DisplayComponentTypes::Register();
    Zintra::AvatarComponentTypes::Register();
    Engine::AnimatorControllerLibrary::SetAssetFolder(assets);
    Zintra::ZintraCustomizationManager::Configure(false, assets);

    int failures = 0;
    for (const Outfit& outfit : OUTFITS) {
        // Scene, manager and preferences are new for each outfit, so no choice carries over from
        // the one before.
        Engine::Scene scene;
        scene.Input().SetScreenSize(width, height);
        Engine::SceneFile::Load(scene, assets / "scenes/quib-preview.json");
        Engine::SceneFile::Load(scene, assets / "scenes/quib.json");
        // The manager joins after both files are loaded into the scene, and Init runs before it is
        // given any selections.
        auto& manager =
            scene.CreateObject("GameController").AddComponent<Zintra::ZintraCustomizationManager>();
        manager.Init();
        Orvalis::Customization::CustomObjectPreferences prefs;
        for (const auto& [part, choice] : outfit.choices) {
            prefs.UpdateCustomObjectPreferences(part, choice);
        }
        manager.SetCustomSelections(prefs);
        // One frame of a sixtieth of a second runs between the selections and the picture.
        scene.RunFrame(1.0f / 60.0f);
        // The text is set after the frame, and the loop runs no other that could replace it.
        // Without a label the outfit is still drawn, just with no time set.
        if (manager.TimerLabel != nullptr) {
            manager.TimerLabel->SetText("01:23.45");
        }
        const std::filesystem::path file = out / (std::string(outfit.file) + ".png");
        if (screenshot.Save(scene, file)) {
            std::cout << file.string() << "\n";
        } else {
            // One failed picture does not stop the rest: the loop goes on, and the exit code is 1
            // at the end if any failed. Standard output lists only the files that were saved.
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
