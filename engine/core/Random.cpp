#include "engine/core/Random.h"

namespace Engine {

Random::Random() : generator(std::random_device{}()) {}

Random::Random(int seed) {
    Seed(seed);
}

void Random::Seed(int seed) {
    generator.seed(static_cast<std::uint32_t>(seed));
}

float Random::Value() {
    // 24 bits fill a float's mantissa exactly, and dividing by 2^24 - 1 reaches 1 itself.
    return static_cast<float>(generator() >> 8) / static_cast<float>((1u << 24) - 1u);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift maps 32 random bits onto the span with a bias below span / 2^32.
    const std::uint64_t offset = (static_cast<std::uint64_t>(generator()) * span) >> 32;
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(offset));
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

} // namespace Engine
