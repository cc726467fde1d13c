#pragma once

#include "engine/rendering/WorldText.h"

#include <string_view>

namespace Zintra {

// Scales a label down so that its text is no wider than `widest` in the label's font, and back to
// full size when it fits. Texts no longer than `widest` are not measured, so a frame that only
// updates a short text allocates nothing.
void ShrinkToWidthOf(Engine::WorldText& label, std::string_view widest);

} // namespace Zintra
