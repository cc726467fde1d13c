/*
 * Registers the two component types under the names scene files use, then passes the manager its
 * configuration.
 */
#include "game/customization/CustomizationComponentTypes.h"

#include "engine/Settings.h"
#include "engine/serialization/ComponentRegistry.h"
#include "game/customization/QuibCustomTabViewPanelController.h"
#include "game/customization/ZintraCustomizationManager.h"

namespace Zintra {

void CustomizationComponentTypes::Register(const Engine::Settings& settings,
                                           const std::filesystem::path& assetFolder) {
    Engine::ComponentRegistry::Register<ZintraCustomizationManager>("ZintraCustomizationManager");
    Engine::ComponentRegistry::Register<QuibCustomTabViewPanelController>("QuibCustomTabViewPanelController");
    // Called on the class, not on an instance, so the values can be in place before a scene
    // creates a manager.
    ZintraCustomizationManager::Configure(settings.GetBool("DevelopmentBuild"), assetFolder);
}

} // namespace Zintra
