/*
 * Measures how long a scene frame takes with 1 and with 50 animated puppets. Each puppet is built
 * by hand with the part names and nesting the animation file is to find, then set running.
 */
#include "engine/animation/Animator.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {
// Quibs with the shipped controller, running, so every frame poses seven parts of each.
void BM_AnimatedQuibsFrame(benchmark::State& state) {
    const auto controller =
        std::filesystem::path(__FILE__).parent_path() / "../../assets/animations/quib.json";
    Engine::Scene scene;
    for (int64_t i = 0; i < state.range(0); ++i) {
        Engine::SceneObject& puppet = scene.CreateObject("PlayerPuppet");
        // Kept inactive until its parts, its animator and the controller's path are all in place.
        puppet.SetActive(false);
        scene.CreateObject("Shadow", &puppet);
        Engine::SceneObject& rig = scene.CreateObject("Rig", &puppet);
        scene.CreateObject("LegBack", &rig);
        scene.CreateObject("LegFront", &rig);
        Engine::SceneObject& body = scene.CreateObject("Body", &rig);
        scene.CreateObject("ArmBack", &body);
        scene.CreateObject("ArmFront", &body);
        auto& animator = puppet.AddComponent<Engine::Animator>();
        animator.controller = controller.lexically_normal().string();
        puppet.SetActive(true);
        animator.SetFloat("RunSpeed", 9.0f);
    }
    // One frame runs before the timing, so first-frame work stays out of the measurement.
    scene.RunFrame(1.0f / 60.0f);
    for (auto _ : state) {
        scene.RunFrame(1.0f / 60.0f);
    }
    // Reports puppets per second: with 50, each iteration counts as 50 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatedQuibsFrame)->Arg(1)->Arg(50);
} // namespace
