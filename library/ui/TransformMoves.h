#pragma once

#include "engine/math/Vector3.h"

namespace Engine {
class CanvasScaler;
class Input;
class SceneObject;
} // namespace Engine

namespace Orvalis::UserInterface {

// Small transform helpers shared by the list and message layouts.
class TransformMoves {
public:
    // Moves the object by offset measured along its own (rotated, unscaled) axes, in scene units.
    static void TranslateInOwnAxes(Engine::SceneObject& object, Engine::Vector3 offset);
    // Layout units to scene units on the current screen: the scale the canvas really uses, 1 without a
    // scaler.
    static float CanvasScaleFactor(const Engine::CanvasScaler* scaler, const Engine::Input& input);
};

} // namespace Orvalis::UserInterface
