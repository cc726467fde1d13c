/*
 * Makes the background layer classes known to the component registry by name, first the library's
 * and then the game's. A new layer class needs its own line here before a scene that names it is
 * loaded.
 */
#include "game/background/GameBackgroundComponentTypes.h"

#include "engine/serialization/ComponentRegistry.h"
#include "game/background/CloudLayerController.h"
#include "game/background/FlagLayerController.h"
#include "game/background/PopupBearLayerController.h"
#include "game/background/RunningBearLayerController.h"
#include "game/background/UFOLayerController.h"
#include "library/background/BackgroundComponentTypes.h"

namespace Zintra {

void GameBackgroundComponentTypes::Register() {
    // Brings in the library's types, so callers need just this one registration call.
    Orvalis::Gaming2D::ScrollingBackground::BackgroundComponentTypes::Register();
    Engine::ComponentRegistry::Register<CloudLayerController>("CloudLayerController");
    Engine::ComponentRegistry::Register<FlagLayerController>("FlagLayerController");
    Engine::ComponentRegistry::Register<UFOLayerController>("UFOLayerController");
    Engine::ComponentRegistry::Register<PopupBearLayerController>("PopupBearLayerController");
    Engine::ComponentRegistry::Register<RunningBearLayerController>("RunningBearLayerController");
}

} // namespace Zintra
