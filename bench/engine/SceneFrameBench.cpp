/*
 * Times Scene::RunFrame on trees of objects that each shift a little and keep one coroutine alive.
 * Both benchmarks build groups of ten objects, run one frame untimed so that one-off work of the
 * first frame stays out of the loop, and then time nothing but RunFrame. The second keeps 300
 * objects active beside a deactivated subtree, so its time can be set against the 300-object case
 * of the first.
 */
#include "engine/routines/NextFrame.h"
#include "engine/routines/WaitSeconds.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

namespace {
// A component with the usual per-frame work: a small transform change and a routine.
class Drifter : public Engine::Component {
protected:
    void Start() override { StartRoutine("drift", Drift()); }
    void Update() override {
        Engine::Vector3 position = Owner().LocalPosition();
        position.y += Time().DeltaTime();
        Owner().SetLocalPosition(position);
    }

private:
    // Never finishes: each pass waits for one frame and then 0.1 s, about six frames at the 1/60 s
    // step used here.
    Engine::Routine Drift() {
        for (;;) {
            co_await Engine::NextFrame{};
            co_await Engine::WaitSeconds{0.1f};
        }
    }
};

// objects = roots × 10 (each root has nine children), every one with a Drifter.
void BM_SceneFrame(benchmark::State& state) {
    Engine::Scene scene;
    // Integer division: 100, 300 and 1000 give 10, 30 and 100 roots. An argument that is no
    // multiple of ten would round down, so the counters below use roots * 10 and not the argument.
    const auto roots = state.range(0) / 10;
    for (int64_t i = 0; i < roots; ++i) {
        Engine::SceneObject& root = scene.CreateObject("root");
        root.AddComponent<Drifter>();
        for (int j = 0; j < 9; ++j) {
            scene.CreateObject("child", &root).AddComponent<Drifter>();
        }
    }
    scene.RunFrame(1.0f / 60.0f);
    for (auto _ : state) {
        scene.RunFrame(1.0f / 60.0f);
    }
    state.counters["objects"] = static_cast<double>(roots * 10);
    state.SetItemsProcessed(state.iterations() * roots * 10);
}
BENCHMARK(BM_SceneFrame)->Arg(100)->Arg(300)->Arg(1000);

// Walking past inactive templates costs nothing per frame beyond the skipped branch.
void BM_SceneFrameWithInactiveTemplates(benchmark::State& state) {
    Engine::Scene scene;
    for (int i = 0; i < 30; ++i) {
        Engine::SceneObject& root = scene.CreateObject("root");
        root.AddComponent<Drifter>();
        for (int j = 0; j < 9; ++j) {
            scene.CreateObject("child", &root).AddComponent<Drifter>();
        }
    }
    Engine::SceneObject& templates = scene.CreateObject("templates");
    for (int i = 0; i < state.range(0); ++i) {
        scene.CreateObject("template", &templates).AddComponent<Drifter>();
    }
    templates.SetActive(false);
    scene.RunFrame(1.0f / 60.0f);
    for (auto _ : state) {
        scene.RunFrame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_SceneFrameWithInactiveTemplates)->Arg(1000);
} // namespace
