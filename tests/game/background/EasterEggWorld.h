#pragma once

#include "library/background/ScrollingBackgroundLayerDisplaySequence.h"
#include "tests/common/BackgroundScene.h"

#include <string>

namespace TestSupport {

// A portrait world holding one surprise layer with its single template, given its race pattern
// (one externally managed egg slot with no room) and reset to the start of a race.
template <typename T> struct EasterEggWorld {
    using Sequence = Orvalis::Gaming2D::ScrollingBackground::ScrollingBackgroundLayerDisplaySequence;

    EasterEggWorld(const std::string& layerName, const BackgroundScene::Template& eggTemplate,
                   float scrollSpeed, float orthographicSize = 5.0f)
        : world(orthographicSize), layer(world.AddLayer<T>(layerName, {eggTemplate})) {
        Sequence sequence(layerName, eggTemplate.name, scrollSpeed, 0, 0,
                          Sequence::SPACINGTYPE_PERIODIC_ENDTOEND, world.scene.Random());
        sequence.isEasterEgg = true;
        sequence.ObjectCreationDestructionExternallyManaged = true;
        world.controller->SetDisplaySequence(sequence);
        world.controller->ResetDisplay(0.0f);
    }

    // The instance on screen, or null.
    Engine::SceneObject* Egg() const {
        return layer.DisplayedObjects().empty() ? nullptr
                                                : layer.DisplayedObjects().front().displayedInstance;
    }

    // One frame of dt seconds with the runner at position and speed.
    void Frame(float dt, float position = 0.0f, float speed = 0.0f) {
        world.controller->SetPositionAndSpeed(position, speed);
        world.scene.RunFrame(dt);
    }

    BackgroundScene world;
    T& layer;
};

} // namespace TestSupport
