/*
 * Binds the two background component types to the strings scene files name them by. Each string
 * has to stay as it is if its class is renamed, or those files no longer match.
 */
#include "library/background/BackgroundComponentTypes.h"

#include "engine/serialization/ComponentRegistry.h"
#include "library/background/ScrollingBackgroundController.h"
#include "library/background/ScrollingBackgroundLayerController.h"

namespace Orvalis::Gaming2D::ScrollingBackground {

void BackgroundComponentTypes::Register() {
    Engine::ComponentRegistry::Register<ScrollingBackgroundController>("ScrollingBackgroundController");
    Engine::ComponentRegistry::Register<ScrollingBackgroundLayerController>(
        "ScrollingBackgroundLayerController");
}

} // namespace Orvalis::Gaming2D::ScrollingBackground
