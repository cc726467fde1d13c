/*
 * Converts between screen pixels and world units for an orthographic view, and finds the scene's
 * camera. Both point conversions build on `WorldViewRect` and `PixelsPerUnit`, so they stay
 * inverses of each other; these read the screen size from the input at each call, so a resize
 * takes effect at once.
 */
#include "engine/camera/Camera.h"

#include "engine/input/Input.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

void Camera::DescribeFields(FieldVisitor& fields) {
    fields.Field("orthographicSize", orthographicSize);
    fields.Field("backgroundColor", backgroundColor);
}

Camera* Camera::Main(Scene& scene) {
    // Visited in place: game code asks for the camera every frame.
    Camera* found = nullptr;
    for (const SceneObject& root : scene.Roots()) {
        const bool stop = root.VisitComponentsInChildren(false, [&found](Component& component) {
            found = ComponentCast<Camera>(&component);
            // A disabled camera does not end the search, yet it stays in `found`; so the result of
            // the visit, not `found`, decides whether to return.
            return found != nullptr && found->Enabled();
        });
        if (stop) {
            return found;
        }
    }
    return nullptr;
}

float Camera::Aspect() const {
    const Engine::Input& input = Input();
    return static_cast<float>(input.ScreenWidth()) / static_cast<float>(input.ScreenHeight());
}

float Camera::PixelsPerUnit() const {
    const Engine::Input& input = Input();
    // The screen's height spans twice `orthographicSize`: 1080 pixels at size 5 give 108 pixels
    // per unit.
    return static_cast<float>(input.ScreenHeight()) / (2.0f * orthographicSize);
}

Rect Camera::WorldViewRect() const {
    const Vector3 centre = Owner().Position();
    const float height = 2.0f * orthographicSize;
    const float width = height * Aspect();
    return {centre.x - width / 2.0f, centre.y - height / 2.0f, width, height};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
    const Rect view = WorldViewRect();
    const float unitsPerPixel = 1.0f / PixelsPerUnit();
    // The view's lower left corner is pixel (0, 0), so at 108 pixels per unit x = 540 lies 5 units
    // right of the view's left edge.
    return {view.x + screenPoint.x * unitsPerPixel, view.y + screenPoint.y * unitsPerPixel,
            Owner().Position().z + screenPoint.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    const Rect view = WorldViewRect();
    const float pixelsPerUnit = PixelsPerUnit();
    return {(worldPoint.x - view.x) * pixelsPerUnit, (worldPoint.y - view.y) * pixelsPerUnit,
            worldPoint.z - Owner().Position().z};
}

Ray Camera::ScreenPointToRay(Vector2 screenPoint) const {
    return {ScreenToWorldPoint(Vector3::FromVector2(screenPoint)), {0.0f, 0.0f, 1.0f}};
}

} // namespace Engine
