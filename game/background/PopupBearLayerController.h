#pragma once

#include "engine/routines/Routine.h"
#include "game/background/EasterEggLayerController.h"

namespace Zintra {

// A bear that pops up from behind the hedge every TriggerFlagsToShow flags of a race. It appears
// just beyond the right edge and is carried past with the scenery (the layer's parallax), so it
// stops when the Quib stops; once it has left the screen it is taken away. Its pop-up motion is its
// template's own animation, started afresh at every appearance.
//
// The game sets currentFlagCount every frame during a race (flags passed).
class PopupBearLayerController : public EasterEggLayerController {
public:
    // Placed with its left edge exactly on the right screen bound, a rounding error must not count
    // as having left the screen already.
    static constexpr float EDGE_TOLERANCE = 1e-3f;

    int TriggerFlagsToShow = 75;

    int currentFlagCount = 0;

    void DescribeFields(Engine::FieldVisitor& fields) override;
    [[nodiscard]] int LastFlagCount() const { return lastFlagCount; }

protected:
    void OnResetLayer() override;
    void OnUpdateComplete() override;

private:
    Engine::Routine PopUp();
    [[nodiscard]] bool IsBearOffScreen(const Engine::SceneObject& bear) const;

    int lastFlagCount = 0;
};

} // namespace Zintra
