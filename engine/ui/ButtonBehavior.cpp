/*
 * Tracks one press from frame to frame and reports a click on the frame that ends it over the
 * button.
 */
#include "engine/ui/ButtonBehavior.h"

namespace Engine {

bool ButtonBehavior::Step(const ButtonPointerFrame& frame) {
    hovered = frame.inside;
    if (!frame.interactable) {
        held = false;
        return false;
    }
    // A touch that begins and ends within one frame sets held here and still clicks below.
    if (frame.wentDown && frame.inside) {
        held = true;
    }
    if (!frame.wentUp) {
        return false;
    }
    const bool clicked = held && frame.inside;
    held = false;
    return clicked;
}

} // namespace Engine
