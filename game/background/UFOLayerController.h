#pragma once

#include "engine/routines/Routine.h"
#include "game/background/EasterEggLayerController.h"

#include <vector>

namespace Zintra {

// A UFO that crosses the sky whenever the streak of correct digits reaches a multiple of the
// interval: it flies in from the right, leaves on the left, turns and flies back out to the right at
// twice the speed. Every second appearance (streaks 100, 200, … with the interval 50) it is three
// times the size, in front of the scenery, and hovers over the Quib on its way back.
//
// The game sets currentCorrectSequence every frame during a race.
class UFOLayerController : public EasterEggLayerController {
public:
    static constexpr float BIG_UFO_SCALE = 3.0f;
    static constexpr float BIG_UFO_DEPTH = 5.5f;
    // Units per second at scale 1, leftwards; the way back is twice as fast.
    static constexpr float FLYING_SPEED = 2.0f;
    static constexpr float RETURN_SPEED = 4.0f;
    // The flight is checked this often; the hover point every frame.
    static constexpr float CHECK_SECONDS = 0.5f;

    float defaultOrthographicSize = 5.0f;
    float UFOHoverOverQuibSeconds = 3.0f;
    int CorrectPiSequenceIntervalForEgg = 50;
    // Sprites are drawn by sorting order before depth, so the big UFO also moves this many orders
    // forward to come in front of the scenery its depth puts it before.
    int BigUFOSortingOrderOffset = 4;

    int currentCorrectSequence = 0;

    void DescribeFields(Engine::FieldVisitor& fields) override;
    [[nodiscard]] int LastEggSequence() const { return lastEggSequence; }

protected:
    void OnResetLayer() override;
    void OnObjectAddedToScene(
        const Orvalis::Gaming2D::ScrollingBackground::ScrollingBackgroundDisplayedLayerObject& dlo) override;
    void OnUpdateComplete() override;

private:
    Engine::Routine Fly(int sequence);
    void SetSortingOrders(Engine::SceneObject& ufo, bool big);

    int lastEggSequence = 0;
    // The sorting orders of the UFO's sprites as placed in the scene, in hierarchy order.
    std::vector<int> templateSortingOrders;
};

} // namespace Zintra
