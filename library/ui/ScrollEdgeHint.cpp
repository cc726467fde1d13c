#include "library/ui/ScrollEdgeHint.h"

#include "engine/scene/SceneObject.h"
#include "engine/serialization/FieldVisitor.h"
#include "engine/ui/RectTransform.h"

namespace Orvalis::UserInterface {

namespace {
// Less than a pixel past the edge is the end of the row, not more of it.
constexpr float PIXEL = 1.0f;
} // namespace

void ScrollEdgeHint::DescribeFields(Engine::FieldVisitor& fields) {
    fields.Reference("content", content);
    fields.Reference("viewport", viewport);
    fields.Reference("hint", hint);
    fields.Field("edge", edge, EDGE_NAMES);
}

void ScrollEdgeHint::Update() {
    if (content == nullptr || viewport == nullptr || hint == nullptr) {
        return;
    }
    const Engine::Rect shown = viewport->ScreenRect();
    const Engine::Rect whole = content->ScreenRect();
    // Screen rows count up from the bottom.
    const bool more = edge == Edge::Right ? whole.XMax() > shown.XMax() + PIXEL : whole.y < shown.y - PIXEL;
    if (hint->ActiveSelf() != more) {
        hint->SetActive(more);
    }
}

} // namespace Orvalis::UserInterface
