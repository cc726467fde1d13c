#pragma once

#include "engine/camera/Ray.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {

class Scene;

// An orthographic camera looking along +z from its object's position. It sees
// orthographicSize world units above and below its centre; the width follows from
// the screen's aspect. Rotation of the camera object is not supported.
//
// Screen points are in pixels, origin bottom-left, y up (see Input).
class Camera : public Component {
public:
    float orthographicSize = 5.0f;
    Color backgroundColor = Color::Black();

    void DescribeFields(FieldVisitor& fields) override;

    // The first active and enabled camera of the scene, or null.
    [[nodiscard]] static Camera* Main(Scene& scene);

    [[nodiscard]] float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float size) { orthographicSize = size; }
    [[nodiscard]] Color BackgroundColor() const { return backgroundColor; }
    void SetBackgroundColor(Color color) { backgroundColor = color; }

    // Screen width ÷ screen height.
    [[nodiscard]] float Aspect() const;
    // Screen pixels per world unit, the scale sprites are rasterised at.
    [[nodiscard]] float PixelsPerUnit() const;
    // The part of the z = 0 plane the camera shows, in world units.
    [[nodiscard]] Rect WorldViewRect() const;

    // screenPoint.z is the distance in front of the camera; the result's z is the camera's z plus that.
    [[nodiscard]] Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
    // The result's z is the world point's distance in front of the camera.
    [[nodiscard]] Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    // A ray from the camera plane through the screen point, along +z.
    [[nodiscard]] Ray ScreenPointToRay(Vector2 screenPoint) const;
};

} // namespace Engine
