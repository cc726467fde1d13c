// Heap allocations of the whole process during a race, drawing included: 600 frames (and a longer
// run of 3000) with a key every third frame (a fast player), counted after the race has settled. The
// surprises come by in the 600 frames and allocate nothing either; the counters say how many frames did
// allocate, the most in one frame, and the average.
#include "bench/allocations/HeapCounter.h"
#include "bench/game/DrawnRace.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using Bench::HeapCounter;

constexpr int FRAMES_PER_KEY = 3;

void BM_RaceAllocations(benchmark::State& state) {
    Bench::DrawnRace drawn(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                           FRAMES_PER_KEY);
    HeapCounter::Count spent;
    size_t framesAllocating = 0;
    size_t mostInAFrame = 0;
    for (auto _ : state) {
        for (int64_t frame = 0; frame < state.range(2); ++frame) {
            const HeapCounter::Count before = HeapCounter::Now();
            drawn.Frame();
            const HeapCounter::Count after = HeapCounter::Now();
            const size_t made = after.allocations - before.allocations;
            spent.allocations += made;
            spent.bytes += after.bytes - before.bytes;
            framesAllocating += made > 0 ? 1 : 0;
            mostInAFrame = std::max(mostInAFrame, made);
        }
    }
    const double frames = static_cast<double>(state.range(2)) * static_cast<double>(state.iterations());
    state.counters["allocations"] = static_cast<double>(spent.allocations);
    state.counters["framesAllocating"] = static_cast<double>(framesAllocating);
    state.counters["mostInAFrame"] = static_cast<double>(mostInAFrame);
    // The turned copies the race needed, and the memory they hold.
    const Engine::Sdl::CompositeCache& sprites = drawn.Renderer().Painter().Turned().Composites();
    const Engine::Sdl::CompositeCache& texts = drawn.Renderer().Text().Turned().Composites();
    state.counters["turnedCopies"] = static_cast<double>(sprites.Count() + texts.Count());
    state.counters["turnedMB"] = static_cast<double>((sprites.Pixels() + texts.Pixels()) * 4) / 1e6;
    state.counters["perFrame"] = static_cast<double>(spent.allocations) / frames;
    state.counters["bytesPerFrame"] = static_cast<double>(spent.bytes) / frames;
}

BENCHMARK(BM_RaceAllocations)
    ->ArgNames({"width", "height", "frames"})
    ->Args({1080, 1920, 600})
    ->Args({540, 960, 600})
    // Long enough for the run's pace to change, so the limbs swing through angles not seen before.
    ->Args({1080, 1920, 3000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
