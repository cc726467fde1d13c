#include "game/background/FlagLayerController.h"

#include "engine/Log.h"
#include "engine/rendering/WorldText.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Zintra {

namespace {
// The flag's white box holds four digits; the perfect-pi race goes on past flag 9999, so a longer
// number shrinks to the width of four.
void FitToFourDigits(Engine::WorldText& label) {
    constexpr std::string_view FOUR_DIGITS = "0000";
    float scale = 1.0f;
    if (label.Text().size() > FOUR_DIGITS.size()) {
        const std::string number = label.Text();
        label.SetText(std::string(FOUR_DIGITS));
        const float room = label.GetRenderedValues().x;
        label.SetText(number);
        scale = std::min(1.0f, room / label.GetRenderedValues().x);
    }
    label.Owner().SetLocalScale({scale, scale, 1.0f});
}
} // namespace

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
    const float number = (dlo.displayedInstance->Position().x + currentPosition) / spacing;
    if (!std::isfinite(number)) {
        Engine::Log::Error(
            "FlagLayerController: the flag pattern has no spacing; flag numbers are left as they were.");
        return;
    }
    // nearbyint rounds ties to even in the default rounding mode.
    label->SetText(std::to_string(static_cast<long long>(std::nearbyint(number))));
    FitToFourDigits(*label);
}

} // namespace Zintra
