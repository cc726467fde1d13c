/*
 * Measures the label with the sample text and then with its own, and scales its owner by the
 * ratio: room 80 for a text 100 wide gives 0.8.
 */
#include "game/race/ShrinkToWidthOf.h"

#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <string>

namespace Zintra {

void ShrinkToWidthOf(Engine::WorldText& label, std::string_view widest) {
    float scale = 1.0f;
    if (label.Text().size() > widest.size()) {
        const std::string text = label.Text();
        label.SetText(std::string(widest));
        const float room = label.GetRenderedValues().x;
        label.SetText(text);
        scale = std::min(1.0f, room / label.GetRenderedValues().x);
    }
    label.Owner().SetLocalScale({scale, scale, 1.0f});
}

} // namespace Zintra
