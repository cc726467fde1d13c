/*
 * Passes each call on to the registered layers, in the order they registered. The list holds plain
 * pointers it does not own: a layer adds itself in Awake and takes itself out in OnDestroy, and
 * the destructor tells the layers still listed that the controller is going. Positions are only
 * handed over here; the layers move their objects in their own updates.
 */
#include "library/background/ScrollingBackgroundController.h"

#include "engine/Log.h"
#include "engine/scene/Scene.h"
#include "library/background/ScrollingBackgroundLayerController.h"

#include <algorithm>
#include <stdexcept>

namespace Orvalis::Gaming2D::ScrollingBackground {

ScrollingBackgroundController* ScrollingBackgroundController::instance = nullptr;

ScrollingBackgroundController::~ScrollingBackgroundController() {
    for (ScrollingBackgroundLayerController* layer : layerControllerList) {
        layer->ForgetController();
    }
    // Another scene's controller may be the remembered one, and destroying this one must not drop
    // it.
    if (instance == this) {
        instance = nullptr;
    }
}

ScrollingBackgroundController& ScrollingBackgroundController::Instance(Engine::Scene& scene) {
    // The remembered controller belongs to one scene; tests and tools may hold several.
    if (instance == nullptr || &instance->GetScene() != &scene) {
        // A failed search stores null, so the next call searches again. Calls that alternate
        // between two scenes search every time.
        instance = scene.FindObjectOfType<ScrollingBackgroundController>(true);
    }
    if (instance == nullptr) {
        Engine::Log::Error(
            "ScrollingBackgroundController: an instance must be created and attached to a scene "
            "object before it is used.");
        throw std::runtime_error("ScrollingBackgroundController instance does not exist.");
    }
    return *instance;
}

// There is no check for duplicates: a layer registered twice would get each call twice.
void ScrollingBackgroundController::RegisterLayerController(ScrollingBackgroundLayerController& layer) {
    layerControllerList.push_back(&layer);
}

void ScrollingBackgroundController::UnregisterLayerController(ScrollingBackgroundLayerController& layer) {
    std::erase(layerControllerList, &layer);
}

void ScrollingBackgroundController::SetDisplaySequence(
    const ScrollingBackgroundLayerDisplaySequence& displaySequence) {
    for (ScrollingBackgroundLayerController* layer : layerControllerList) {
        if (layer->LayerName() == displaySequence.LayerName) {
            layer->SetDisplaySequence(displaySequence);
        }
    }
}

// When several layers share a name the first registered one is returned, whereas
// SetDisplaySequence reaches all of them. The result is null when no name matches.
ScrollingBackgroundLayerController*
ScrollingBackgroundController::GetLayerController(const std::string& layerName) const {
    auto found = std::find_if(layerControllerList.begin(), layerControllerList.end(),
                              [&layerName](const auto* layer) { return layer->LayerName() == layerName; });
    return found == layerControllerList.end() ? nullptr : *found;
}

void ScrollingBackgroundController::SetPositionAndSpeed(float position, float speed) {
    currentPosition = position;
    currentSpeed = speed;
    for (ScrollingBackgroundLayerController* layer : layerControllerList) {
        layer->SetPositionAndSpeed(position, speed);
    }
}

void ScrollingBackgroundController::ResetDisplay(float position) {
    // Seeding comes before the loop, so any random draw a layer makes while resetting starts from
    // the same point. The speed keeps its last value.
    Random().Seed(RESET_RANDOM_SEED);
    currentPosition = position;
    for (ScrollingBackgroundLayerController* layer : layerControllerList) {
        layer->ResetLayer(position);
    }
}

void ScrollingBackgroundController::RecycleAllLayerObjects() {
    for (ScrollingBackgroundLayerController* layer : layerControllerList) {
        layer->RecycleAllLayerObjects();
    }
}

void ScrollingBackgroundController::DisableAllLayers() {
    for (ScrollingBackgroundLayerController* layer : layerControllerList) {
        layer->DisableLayer();
    }
}

// Unlike the egg version below, this sets no condition: egg layers come on too. A layer without
// matched slots still gets nothing from the fill, because AddObjectsToScene returns early.
void ScrollingBackgroundController::EnableAllLayers() {
    for (ScrollingBackgroundLayerController* layer : layerControllerList) {
        layer->EnableLayer();
    }
}

void ScrollingBackgroundController::DisableAllEasterEggLayers() {
    for (ScrollingBackgroundLayerController* layer : layerControllerList) {
        if (layer->IsEasterEggLayer) {
            layer->DisableLayer();
        }
    }
}

void ScrollingBackgroundController::EnableAllEasterEggLayers() {
    for (ScrollingBackgroundLayerController* layer : layerControllerList) {
        layer->EnableIfEasterEggLayer();
    }
}

} // namespace Orvalis::Gaming2D::ScrollingBackground
