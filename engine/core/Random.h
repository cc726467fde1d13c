#pragma once

#include <cstdint>
#include <random>

namespace Engine {

// The shared seedable generator. The same seed gives the same sequence on every machine: the
// mapping from raw bits to values is written here instead of relying on library distributions.
class Random {
public:
    Random();
    explicit Random(int seed);

    void Seed(int seed);
    // In [0, 1], both ends included.
    float Value();
    // In [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // In [min, max], both ends included.
    float Range(float min, float max);

private:
    std::mt19937 generator;
};

} // namespace Engine
