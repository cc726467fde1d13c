#pragma once

namespace Zintra {

// How fast the runner goes while it has flags to reach: it speeds up while the gap to its target
// shrinks slower than one second's pace, slows down once it is faster than that, never drops below
// the minimum until it is past its target by stopOffsetAfterMarker, and then stops at once. Gaps are
// in flags (digits); speeds in world units per second. A plain model, so the numbers can be tested
// without a scene.
class RunSpeedModel {
public:
    static constexpr float UnitsPerPiMarkerSeparation = 6.0f;
    static constexpr float minRunSpeed = 6.0f;
    static constexpr float minRunSpeedTraining = 7.8f;
    static constexpr float timeForMarkerRun = 1.0f;
    static constexpr float stopOffsetAfterMarker = 1.0f;
    static constexpr float runSpeedAcceleration = 15.0f;
    static constexpr float runSpeedDeceleration = 10.0f;
    static constexpr float runSpeedDeceleration2 = 50.0f;
    static constexpr float decelerateGapThreshold = 2.0f;

    // The flags still to run: correct digits minus the flags already passed.
    [[nodiscard]] static float Gap(int totalCorrectInputs, float position);

    // The speed for the next frame while racing. lastGap is the gap of the previous step: a gap
    // that grew means a digit arrived, and the runner then keeps its speed for one step.
    // skipRun stops the runner where it is (the perfect-pi race lost on its first key).
    [[nodiscard]] static float NextSpeed(float speed, float gap, float lastGap, int totalCorrectInputs,
                                         float position, float deltaTime, float minSpeed, bool skipRun);

    // The finishing run: speed up towards the last flag while short of it.
    [[nodiscard]] static float FinishingSpeed(float speed, int totalCorrectInputs, float position,
                                              float deltaTime);
    // Braking after the last flag, down to 0.
    [[nodiscard]] static float StoppingSpeed(float speed, float deltaTime);
};

} // namespace Zintra
