/*
 * Turns an offset given in an object's own axes into a scene move, and gives the layout scale for
 * the current screen, with no state kept between calls.
 */
#include "library/ui/TransformMoves.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasScaler.h"

#include <cmath>
#include <numbers>

namespace Orvalis::UserInterface {

void TransformMoves::TranslateInOwnAxes(Engine::SceneObject& object, Engine::Vector3 offset) {
    const float radians = object.Rotation() * std::numbers::pi_v<float> / 180.0f;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    // Plane rotation about z: at 90 degrees (10, 0, 5) becomes about (0, 10, 5).
    const Engine::Vector3 world{offset.x * cosine - offset.y * sine, offset.x * sine + offset.y * cosine,
                                offset.z};
    object.SetPosition(object.Position() + world);
}

float TransformMoves::CanvasScaleFactor(const Engine::CanvasScaler* scaler, const Engine::Input& input) {
    return scaler != nullptr ? scaler->ScaleFactor(input.ScreenWidth(), input.ScreenHeight()) : 1.0f;
}

} // namespace Orvalis::UserInterface
