#pragma once

#include <filesystem>

namespace Engine {
class Settings;
}

namespace Zintra {

// Makes ZintraCustomizationManager and the customization screen's panel known to scene files and
// hands the catalog the "DevelopmentBuild" setting and the asset folder its catalog files are read
// from. Call once before loading the game scene; calling again is harmless.
class CustomizationComponentTypes {
public:
    static void Register(const Engine::Settings& settings, const std::filesystem::path& assetFolder);
};

} // namespace Zintra
