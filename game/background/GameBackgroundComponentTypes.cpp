#include "game/background/GameBackgroundComponentTypes.h"

#include "engine/serialization/ComponentRegistry.h"
#include "game/background/CloudLayerController.h"
#include "game/background/FlagLayerController.h"
#include "library/background/BackgroundComponentTypes.h"

namespace Zintra {

void GameBackgroundComponentTypes::Register() {
    Orvalis::Gaming2D::ScrollingBackground::BackgroundComponentTypes::Register();
    Engine::ComponentRegistry::Register<CloudLayerController>("CloudLayerController");
    Engine::ComponentRegistry::Register<FlagLayerController>("FlagLayerController");
}

} // namespace Zintra
