// The main thread's cost per frame while 50 backend calls are in flight: on the HTTP transport
// (to a server that accepts and never answers, so nothing arrives) and on the built-in backend
// (every answer sends the next call, so 50 stay open and answers arrive all the time). The counter
// "mainAllocs" is heap allocations per frame on the main thread only.
#include "engine/app/HeadlessApplication.h"
#include "engine/scene/Scene.h"
#include "game/online/EmbeddedTransport.h"
#include "library/online/PlayFabManager.h"
#include "library/online/http/HttpTransport.h"
#include "library/persistence/PreferencesManager.h"
#include "tests/common/SilentServer.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>

namespace {

// Both are thread_local, so operator new on another thread sees its own flag, still false, and
// counts nothing.
thread_local bool countAllocations = false;
thread_local long allocations = 0;

} // namespace

// Replaces the global operator new of the whole program; the default array form forwards here, so
// arrays are counted too.
void* operator new(std::size_t size) {
    if (countAllocations) {
        ++allocations;
    }
    // malloc(0) may return null, which would look like running out of memory, so an empty request
    // asks for one byte.
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}
// Has to be replaced along with operator new: the blocks come from malloc and must go back through
// free.
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

namespace {

using namespace Orvalis::Cloud::PlayfabIntegration;
using TestSupport::SilentServer;

constexpr float FRAME = 1.0f / 60.0f;
constexpr int IN_FLIGHT = 50;

// A headless scene with a PlayFabManager and a data folder of its own. Both benchmarks choose the
// backend with UseBackend before they construct one, and call Start before the first Send.
class BackendScene {
public:
    BackendScene() : data(std::filesystem::temp_directory_path() / "zintra-backend-bench") {
        // Clears what a run that never reached its destructor may have left, so each run starts
        // from an empty folder.
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        Engine::ApplicationOptions options;
        options.dataDirectory = data;
        scene = std::make_unique<Engine::Scene>(std::make_unique<Engine::HeadlessApplication>(options));
        prefs = std::make_unique<Orvalis::Persistence::PreferencesManager>(
            true, Orvalis::Serialization::PersistentDataFolder(data),
            Orvalis::Persistence::PreferencesKeys{"QZVKRM", 3, "Tq7Lw2Xe", 5, "ZBULK.DAT"});
        manager = &scene->CreateObject("Backend").AddComponent<PlayFabManager>();
    }
    ~BackendScene() {
        // Reset by hand because members are destroyed only after this body, when the scene's
        // folder would already be gone.
        scene.reset();
        PlayFabManager::UseBackend({});
        std::filesystem::remove_all(data);
    }
    void Start() {
        manager->Initialize(*prefs);
        scene->RunFrame(FRAME);
    }
    // One login call; with keepGoing every answer sends the next.
    void Send(bool keepGoing) {
        LoginWithCustomIDRequest request{"bench-device", true};
        // Both callbacks capture this, so the BackendScene must outlive any answer. With
        // keepGoing, success and failure alike send exactly one replacement, so 50 calls started
        // stay 50 open calls.
        manager->Client()->LoginWithCustomID(
            request,
            [this, keepGoing](const LoginResult&) {
                if (keepGoing)
                    Send(true);
            },
            [this, keepGoing](const PlayFabError&) {
                if (keepGoing)
                    Send(true);
            });
    }
    void Frame() { scene->RunFrame(FRAME); }

    std::filesystem::path data;
    std::unique_ptr<Engine::Scene> scene;
    std::unique_ptr<Orvalis::Persistence::PreferencesManager> prefs;
    // Borrowed from the scene, which owns the component; it dangles once the scene is reset.
    PlayFabManager* manager = nullptr;
};

// Only world.Frame() lies between the two flag changes, so the benchmark's own bookkeeping is not
// counted. The counter is a mean: 1200 allocations over 600 frames would show as 2.
void MeasureFrames(benchmark::State& state, BackendScene& world) {
    long frames = 0;
    // The total outlives a benchmark run, so it starts again from zero here.
    allocations = 0;
    for (auto _ : state) {
        countAllocations = true;
        world.Frame();
        countAllocations = false;
        ++frames;
    }
    state.counters["mainAllocs"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
    state.counters["inFlight"] = static_cast<double>(world.manager->Client()->RequestsInFlight());
}

void BM_FrameWithHttpCallsInFlight(benchmark::State& state) {
    // Declared before world and therefore destroyed after it, so the server is there for the
    // scene's whole life.
    SilentServer silent;
    std::string address = silent.BaseAddress();
    // The factory holds its own copy of the address, so it does not depend on this function's
    // locals.
    PlayFabManager::UseBackend(
        {"BENCH", [address](Engine::Application&) { return std::make_unique<HttpTransport>(address); }});
    BackendScene world;
    world.Start();
    for (int i = 0; i < IN_FLIGHT; ++i) {
        world.Send(false);
    }
    MeasureFrames(state, world);
}
BENCHMARK(BM_FrameWithHttpCallsInFlight)->Unit(benchmark::kMicrosecond);

void BM_FrameWithEmbeddedCallsInFlight(benchmark::State& state) {
    PlayFabManager::UseBackend({"BENCH", [](Engine::Application& application) {
                                    return std::make_unique<Zintra::Cloud::EmbeddedTransport>(
                                        application.PersistentDataPath(), "BENCH");
                                }});
    BackendScene world;
    world.Start();
    for (int i = 0; i < IN_FLIGHT; ++i) {
        world.Send(true);
    }
    MeasureFrames(state, world);
}
BENCHMARK(BM_FrameWithEmbeddedCallsInFlight)->Unit(benchmark::kMicrosecond);

} // namespace
