#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class RectTransform;
class SceneObject;
} // namespace Engine

namespace Orvalis::UserInterface {

// Shows `hint` (say, a fade over the viewport's right edge) while `content` reaches past the right
// edge of `viewport`, so a choice cut by that edge reads as "more this way", and hides it once the
// row is scrolled to its end or fits whole.
class ScrollEdgeHint : public Engine::Component {
public:
    Engine::RectTransform* content = nullptr;
    Engine::RectTransform* viewport = nullptr;
    Engine::SceneObject* hint = nullptr;

    void DescribeFields(Engine::FieldVisitor& fields) override;

protected:
    void Update() override;
};

} // namespace Orvalis::UserInterface
