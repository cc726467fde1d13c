/*
 * Keeps the canvas object's transform matched to the screen, using the scale of the CanvasScaler
 * on the same object. Screen size and scale are read again at each placement, so a resized screen
 * or an edited scaler is picked up by the next Update.
 */
#include "engine/ui/Canvas.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasScaler.h"

namespace Engine {

void Canvas::DescribeFields(FieldVisitor& fields) {
    fields.Field("sortingOrder", sortingOrder);
}

void Canvas::Awake() {
    ApplyScreenTransform();
}

void Canvas::Update() {
    ApplyScreenTransform();
}

float Canvas::ScaleFactor() const {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    if (scaler == nullptr) {
        return 1.0f;
    }
    const Engine::Input& input = Input();
    return scaler->ScaleFactor(input.ScreenWidth(), input.ScreenHeight());
}

Rect Canvas::ScreenRect() const {
    const Engine::Input& input = Input();
    return {0.0f, 0.0f, static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight())};
}

void Canvas::ApplyScreenTransform() {
    const Rect screen = ScreenRect();
    const float scale = ScaleFactor();
    SceneObject& owner = Owner();
    // On a 1080 by 1920 screen this is (540, 960), with the object's own depth kept.
    const Vector3 position{screen.Center().x, screen.Center().y, owner.Position().z};
    // Written only on a real difference, so an unchanged screen leaves the transform untouched.
    if (owner.Position() != position) {
        owner.SetPosition(position);
    }
    const Vector3 localScale{scale, scale, 1.0f};
    if (owner.LocalScale() != localScale) {
        owner.SetLocalScale(localScale);
    }
}

} // namespace Engine
