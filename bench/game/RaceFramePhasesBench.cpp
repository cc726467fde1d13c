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
    // The frame's SDL calls noted, and made too when asked.
    void RecordFrame(SdlCallRecorder::Mode mode = SdlCallRecorder::Mode::NoteOnly) {
        SdlCallRecorder::Clear();
        SdlCallRecorder::Record(mode);
        Renderer().Render(Race().Scene(), Race().Width(), Race().Height());
        SdlCallRecorder::Record(SdlCallRecorder::Mode::Off);
        if (mode == SdlCallRecorder::Mode::NoteAndMake) {
            SDL_RenderPresent(Canvas());
        }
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

// Each frame is drawn once by the engine, its calls noted as they are made, and the calls replayed;
// in turns, the replay of the frame before goes first, so both meet the same caches. The reported time
// is the engine's, the counters hold both (thread CPU time) and their ratio. Every run draws the same
// frames (ten seconds of the race): frames differ in what they show, so a run of its own choosing
// would move the ratio by more than what is measured.
void BM_RaceEngineBesideRawSdl(benchmark::State& state) {
    Measured drawn(state);
    Clock::duration engine{};
    Clock::duration raw{};
    long frames = 0;
    drawn.RecordFrame(SdlCallRecorder::Mode::NoteAndMake);
    for (auto _ : state) {
        drawn.Race().Step();
        const bool replayFirst = frames++ % 2 == 0;
        if (replayFirst) {
            const auto start = Clock::now();
            drawn.Replay();
            raw += Clock::now() - start;
        }
        const auto start = Clock::now();
        drawn.RecordFrame(SdlCallRecorder::Mode::NoteAndMake);
        const auto spent = Clock::now() - start;
        engine += spent;
        state.SetIterationTime(std::chrono::duration<double>(spent).count());
        if (!replayFirst) {
            const auto replayStart = Clock::now();
            drawn.Replay();
            raw += Clock::now() - replayStart;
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
BENCHMARK(BM_RaceEngineBesideRawSdl)
    ->Apply(Sizes)
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
