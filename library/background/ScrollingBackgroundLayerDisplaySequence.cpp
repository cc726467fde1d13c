/*
 * Fills a layer's pattern with one round of randomly spaced slots and steps through the slot
 * indices as a ring, so a caller can extend the pattern in either direction without reaching an
 * end.
 */
#include "library/background/ScrollingBackgroundLayerDisplaySequence.h"

namespace Orvalis::Gaming2D::ScrollingBackground {

ScrollingBackgroundLayerDisplaySequence::ScrollingBackgroundLayerDisplaySequence(
    std::string Layer, const std::string& BackgroundNameCommaSeparatedList, float ScrollSpeed, float minSpace,
    float maxSpace, int spacingType, Engine::Random& random)
    : LayerName(std::move(Layer)), ScrollSpeed(ScrollSpeed), SpacingType(spacingType) {
    // When no name remains there is no list to take, and backgroundDefList stays empty.
    if (auto definitions = ScrollingBackgroundSpacingDefinition::CreateListRandomSpacing(
            BackgroundNameCommaSeparatedList, 1, minSpace, maxSpace, random)) {
        backgroundDefList = std::move(*definitions);
    }
}

int ScrollingBackgroundLayerDisplaySequence::GetNextBackgroundIndex(int index) const {
    // With 3 slots, 0 leads to 1 and 2 wraps to 0.
    return index + 1 >= static_cast<int>(backgroundDefList.size()) ? 0 : index + 1;
}

int ScrollingBackgroundLayerDisplaySequence::GetPreviousBackgroundIndex(int index) const {
    // The reverse wrap: with 3 slots, 0 leads back to 2.
    return index <= 0 ? static_cast<int>(backgroundDefList.size()) - 1 : index - 1;
}

} // namespace Orvalis::Gaming2D::ScrollingBackground
