/*
 * Samples a track at a given time by binary search for the first key later than that time, so both
 * lookups need keys sorted by time.
 */
#include "engine/animation/AnimationTrack.h"

#include <algorithm>

namespace Engine {

float AnimationTrack::Evaluate(float time) const {
    if (keys.empty()) {
        return 0.0f;
    }
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float at, const Key& key) { return at < key.time; });
    if (after == keys.begin()) {
        return keys.front().value;
    }
    if (after == keys.end()) {
        return keys.back().value;
    }
    // Here from.time <= time < after->time. Keys [0, 40] and [0.2, -35] at time 0.1 give t = 0.5
    // and 40 - 75 * 0.5 = 2.5.
    const Key& from = *(after - 1);
    const float span = after->time - from.time;
    const float t = span > 0.0f ? (time - from.time) / span : 1.0f;
    return from.value + (after->value - from.value) * t;
}

const std::string& AnimationTrack::SpriteAt(float time) const {
    static const std::string none;
    if (spriteKeys.empty()) {
        return none;
    }
    const auto after = std::upper_bound(spriteKeys.begin(), spriteKeys.end(), time,
                                        [](float at, const SpriteKey& key) { return at < key.time; });
    // A key's sprite shows from exactly its own time; of several keys at one time, the last wins.
    return after == spriteKeys.begin() ? spriteKeys.front().sprite : (after - 1)->sprite;
}

} // namespace Engine
