#pragma once

#include "engine/scene/Component.h"

#include <array>
#include <string_view>

namespace Engine {
class RectTransform;
class SceneObject;
} // namespace Engine

namespace Orvalis::UserInterface {

// Shows `hint` (say, a fade over the viewport's right edge) while `content` reaches past that edge
// of `viewport`, so a choice cut by the edge reads as "more this way", and hides it once the
// content is scrolled to its end or fits whole. A row scrolls sideways (the right edge), a list
// downwards (the bottom edge).
class ScrollEdgeHint : public Engine::Component {
public:
    enum class Edge { Right, Bottom };
    static constexpr std::array<std::string_view, 2> EDGE_NAMES = {"Right", "Bottom"};

    Engine::RectTransform* content = nullptr;
    Engine::RectTransform* viewport = nullptr;
    Engine::SceneObject* hint = nullptr;
    Edge edge = Edge::Right;

    void DescribeFields(Engine::FieldVisitor& fields) override;

protected:
    void Update() override;
};

} // namespace Orvalis::UserInterface
