/*
 * Writes the number on each flag as it enters the scene, computed from where the flag stands and
 * not from a running count, so reused flags get the right number in whatever order they appear.
 */
#include "game/background/FlagLayerController.h"

#include "engine/Log.h"
#include "engine/rendering/WorldText.h"
#include "engine/scene/Scene.h"
#include "game/race/ShrinkToWidthOf.h"

#include <cmath>
#include <string>

namespace Zintra {

void FlagLayerController::OnObjectAddedToScene(
    const Orvalis::Gaming2D::ScrollingBackground::ScrollingBackgroundDisplayedLayerObject& dlo) {
    auto* label = dlo.displayedInstance->GetComponentInChildren<Engine::WorldText>(true);
    const auto& slots = displaySequence->backgroundDefList;
    if (label == nullptr || dlo.InUseIndex < 0 || dlo.InUseIndex >= static_cast<int>(slots.size())) {
        Engine::Log::Error("FlagLayerController: flag " + dlo.displayedInstance->Name() +
                           " has no number label or no slot; its number is left as it was.");
        return;
    }
    const auto& slot = slots[static_cast<size_t>(dlo.InUseIndex)];
    const float spacing = slot.leftCtoCSpace + slot.rightCtoCSpace;
    // Adding currentPosition turns the scene position into a course position. With a spacing of 2,
    // a flag at 3 and a layer position of 17 give 20 / 2 = 10.
    const float number = (dlo.displayedInstance->Position().x + currentPosition) / spacing;
    // A spacing of 0 gives infinity or NaN, which must not reach the integer cast below.
    if (!std::isfinite(number)) {
        Engine::Log::Error(
            "FlagLayerController: the flag pattern has no spacing; flag numbers are left as they were.");
        return;
    }
    // nearbyint rounds ties to even in the default rounding mode.
    label->SetText(std::to_string(static_cast<long long>(std::nearbyint(number))));
    // The white box holds four digits; the perfect-pi race goes on past flag 9999.
    ShrinkToWidthOf(*label, "0000");
}

} // namespace Zintra
