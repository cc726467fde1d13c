// A race frame of the whole game taken apart: the simulation alone, deciding what to draw (the draw
// list: the scene walked, texts laid out, every SDL call worked out but not made), drawing that list
// with SDL's software renderer, and the whole frame; then the engine's drawing beside a bare SDL
// replay of the very same calls. Each at the phone's 1080x1920 and at half that.
#include "bench/game/DrawnRace.h"
#include "bench/game/SdlCallRecorder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

namespace {

using Bench::SdlCallRecorder;

// The time this thread has spent running: both sides draw on this thread alone, and other work on the
// machine does not count against either.
struct ThreadClock {
    using duration = std::chrono::nanoseconds;
    static duration now() {
        timespec spent{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spent);
        return std::chrono::seconds(spent.tv_sec) + std::chrono::nanoseconds(spent.tv_nsec);
    }
};
using Clock = ThreadClock;

// A key every quarter second, a brisk player's pace.
constexpr int FRAMES_PER_KEY = 15;

struct Measured : Bench::DrawnRace {
    explicit Measured(benchmark::State& state)
        : DrawnRace(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), FRAMES_PER_KEY) {}
    // The frame's SDL calls noted, none made.
    void RecordFrame() {
        SdlCallRecorder::Clear();
        SdlCallRecorder::Record(true);
        Renderer().Render(Race().Scene(), Race().Width(), Race().Height());
        SdlCallRecorder::Record(false);
    }
    void Replay() {
        SdlCallRecorder::Replay();
        SDL_RenderPresent(Canvas());
    }
};

void BM_RaceSimulation(benchmark::State& state) {
    Measured drawn(state);
    for (auto _ : state) {
        drawn.Race().Step();
    }
}

void BM_RaceDrawList(benchmark::State& state) {
    Measured drawn(state);
    for (auto _ : state) {
        state.PauseTiming();
        drawn.Race().Step();
        state.ResumeTiming();
        drawn.RecordFrame();
    }
    state.counters["sdlCalls"] = static_cast<double>(SdlCallRecorder::Calls());
}

void BM_RaceDrawing(benchmark::State& state) {
    Measured drawn(state);
    for (auto _ : state) {
        state.PauseTiming();
        drawn.Race().Step();
        drawn.RecordFrame();
        state.ResumeTiming();
        drawn.Replay();
    }
}

void BM_RaceFrame(benchmark::State& state) {
    Measured drawn(state);
    for (auto _ : state) {
        drawn.Race().Step();
        drawn.Draw();
    }
}

// Each frame is drawn by the engine and replayed from its recorded calls, in turns, so both meet
// the same caches; the reported time is the engine's, the counters hold both (thread CPU time) and
// their ratio.
void BM_RaceEngineBesideRawSdl(benchmark::State& state) {
    Measured drawn(state);
    Clock::duration engine{};
    Clock::duration raw{};
    long frames = 0;
    for (auto _ : state) {
        drawn.Race().Step();
        drawn.RecordFrame();
        const bool engineFirst = frames++ % 2 == 0;
        for (int turn = 0; turn < 2; ++turn) {
            const auto start = Clock::now();
            if ((turn == 0) == engineFirst) {
                drawn.Draw();
                const auto spent = Clock::now() - start;
                engine += spent;
                state.SetIterationTime(std::chrono::duration<double>(spent).count());
            } else {
                drawn.Replay();
                raw += Clock::now() - start;
            }
        }
    }
    const double engineMs =
        std::chrono::duration<double, std::milli>(engine).count() / static_cast<double>(frames);
    const double rawMs = std::chrono::duration<double, std::milli>(raw).count() / static_cast<double>(frames);
    state.counters["engineMs"] = engineMs;
    state.counters["rawSdlMs"] = rawMs;
    state.counters["ratio"] = engineMs / rawMs;
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Args({1080, 1920})->Args({540, 960});
}

BENCHMARK(BM_RaceSimulation)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaceDrawList)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaceDrawing)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaceFrame)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaceEngineBesideRawSdl)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
