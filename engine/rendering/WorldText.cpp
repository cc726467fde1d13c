/*
 * Measures a label through its cached runs and places the resulting box around the anchor. Only
 * measuring is repeated on each call; parsing is not, while text and bold stay the same.
 */
#include "engine/rendering/WorldText.h"

#include "engine/rendering/TextMeasurer.h"

namespace Engine {

void WorldText::DescribeFields(FieldVisitor& fields) {
    fields.Field("text", text);
    fields.Field("fontSize", fontSize);
    fields.Field("color", color);
    fields.Field("alignment", alignment, TEXT_ALIGNMENT_NAMES);
    fields.Field("bold", bold);
    fields.Field("sortingOrder", sortingOrder);
}

const std::vector<TextRun>& WorldText::Runs() const {
    return parsed.Runs(text, bold);
}

Vector2 WorldText::GetRenderedValues() const {
    return TextMeasurer::Current().Measure(Runs(), fontSize);
}

// Left-aligned text 4 wide and 1 high has its centre at (2, 0) and extents (2, 0.5), so its left
// edge is at 0.
Bounds2D WorldText::TextBounds() const {
    const Vector2 size = GetRenderedValues();
    const Vector2 extents = size / 2.0f;
    switch (alignment) {
    case TextAlignment::Left:
        return {{extents.x, 0.0f}, extents};
    case TextAlignment::Right:
        return {{-extents.x, 0.0f}, extents};
    case TextAlignment::Center:
        break;
    }
    return {{0.0f, 0.0f}, extents};
}

} // namespace Engine
