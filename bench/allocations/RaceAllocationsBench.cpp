// Heap allocations of the whole process during a race, drawing included: 600 frames with a key
// every third frame (a fast player), counted after the race has settled. A steady frame should
// allocate nothing; the counters say how far from that it is, per frame and per key.
#include "bench/allocations/HeapCounter.h"
#include "bench/game/DrawnRace.h"

#include <benchmark/benchmark.h>

namespace {

using Bench::HeapCounter;

constexpr int FRAMES = 600;
constexpr int FRAMES_PER_KEY = 3;

void BM_RaceAllocations(benchmark::State& state) {
    Bench::DrawnRace drawn(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                           FRAMES_PER_KEY);
    HeapCounter::Count spent;
    for (auto _ : state) {
        const HeapCounter::Count before = HeapCounter::Now();
        for (int frame = 0; frame < FRAMES; ++frame) {
            drawn.Frame();
        }
        const HeapCounter::Count after = HeapCounter::Now();
        spent.allocations += after.allocations - before.allocations;
        spent.bytes += after.bytes - before.bytes;
    }
    const double frames = static_cast<double>(FRAMES) * static_cast<double>(state.iterations());
    state.counters["allocations"] = static_cast<double>(spent.allocations);
    state.counters["perFrame"] = static_cast<double>(spent.allocations) / frames;
    state.counters["bytesPerFrame"] = static_cast<double>(spent.bytes) / frames;
}

BENCHMARK(BM_RaceAllocations)
    ->Args({1080, 1920})
    ->Args({540, 960})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
