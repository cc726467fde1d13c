#pragma once

#include <filesystem>

namespace Engine {
class Settings;
}

namespace Zintra {

// Makes the game's component types (and those of the world and the Quib) known to scene files,
// binds the methods templates call by name (the number pad's "OnNumberEntry", a race button's
// "OnDistanceRaceSelected", a resume button's "OnUnPauseRaceSelected") and hands the controller the settings
// it starts up with. Call once before loading the game scene; calling again is harmless.
class GameComponentTypes {
public:
    // assetFolder: where catalog files named by relative paths are read from.
    static void Register(const Engine::Settings& settings,
                         const std::filesystem::path& assetFolder = "assets");
};

} // namespace Zintra
