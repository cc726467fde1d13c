/*
 * Works out the runner's speed one frame at a time from the distance still to cover. Nothing is
 * kept between calls: the caller hands back the last speed and gap, and the position is only read.
 */
#include "game/race/RunSpeedModel.h"

#include <algorithm>

namespace Zintra {

float RunSpeedModel::Gap(int totalCorrectInputs, float position) {
    return static_cast<float>(totalCorrectInputs) - position / UnitsPerPiMarkerSeparation;
}

float RunSpeedModel::NextSpeed(float speed, float gap, float lastGap, int totalCorrectInputs, float position,
                               float deltaTime, float minSpeed, bool skipRun) {
    if (gap > 0.0f && !skipRun) {
        speed = std::max(speed, minSpeed);
        // The pace to match covers the gap in one second: 3 flags allow 18 units per second, so 12
        // may speed up and 20 brakes.
        if (speed < gap * UnitsPerPiMarkerSeparation / timeForMarkerRun) {
            if (gap < lastGap) {
                speed += runSpeedAcceleration * deltaTime;
            }
        } else {
            const float deceleration =
                gap >= decelerateGapThreshold ? runSpeedDeceleration : runSpeedDeceleration2;
            speed -= deltaTime * deceleration;
        }
        return std::max(speed, minSpeed);
    }
    const float pastTarget = position - UnitsPerPiMarkerSeparation * static_cast<float>(totalCorrectInputs);
    // With 5 correct digits the target is 30: at 30.5 the runner keeps minSpeed, at 31 it stops.
    // Before the first digit it stands still.
    return pastTarget < stopOffsetAfterMarker && totalCorrectInputs >= 1 ? minSpeed : 0.0f;
}

float RunSpeedModel::FinishingSpeed(float speed, int totalCorrectInputs, float position, float deltaTime) {
    const float remaining = Gap(totalCorrectInputs, position) * UnitsPerPiMarkerSeparation;
    return speed < remaining ? speed + runSpeedAcceleration * deltaTime : speed;
}

float RunSpeedModel::StoppingSpeed(float speed, float deltaTime) {
    return std::max(speed - runSpeedDeceleration2 * deltaTime, 0.0f);
}

} // namespace Zintra
