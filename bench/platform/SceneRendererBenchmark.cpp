// Cost of drawing one frame in software: ~200 sprites and ~30 labels, as a busy race screen has.
#include "engine/camera/Camera.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/rendering/WorldText.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SoftwareCanvas.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

using namespace Engine;

constexpr int SPRITES = 200;
constexpr int LABELS = 30;
constexpr float SPRITE_SCALE = 0.4f;
const std::array<const char*, 6> SPRITE_NAMES{"CLOUD1", "CLOUD2", "BIGTREE", "SMALLTREE", "BUSHES", "FLAG"};

// The seed is fixed and the draws follow in a fixed order, so each call builds the same layout and
// runs can be compared. An extra draw in the middle would move everything placed after it.
void BuildRaceLikeScene(Scene& scene) {
    SceneObject& cameraObject = scene.CreateObject("Camera");
    cameraObject.SetPosition({0.0f, 0.0f, -10.0f});
    cameraObject.AddComponent<Camera>().SetBackgroundColor(Color::FromHex("#8FD3FF"));
    scene.Random().Seed(314);
    for (int index = 0; index < SPRITES; ++index) {
        SceneObject& object = scene.CreateObject("Sprite" + std::to_string(index));
        object.SetPosition({scene.Random().Range(-3.0f, 3.0f), scene.Random().Range(-5.0f, 5.0f),
                            scene.Random().Range(0.0f, 9.0f)});
        SpriteRenderer& sprite = object.AddComponent<SpriteRenderer>();
        sprite.sprite = SPRITE_NAMES[static_cast<size_t>(index) % SPRITE_NAMES.size()];
        // Twelve is a multiple of the six names, so sprites that share an order also share a
        // picture: indexes 0, 12 and 24 all get order 0 and CLOUD1.
        sprite.sortingOrder = index % 12;
        // Sized like the course's flags, the Quib's parts and small scenery rather than full-width strips.
        object.SetLocalScale({SPRITE_SCALE, SPRITE_SCALE, 1.0f});
    }
    for (int index = 0; index < LABELS; ++index) {
        SceneObject& object = scene.CreateObject("Label" + std::to_string(index));
        object.SetPosition({scene.Random().Range(-2.5f, 2.5f), scene.Random().Range(-4.5f, 4.5f), 0.0f});
        WorldText& label = object.AddComponent<WorldText>();
        label.text = "<b>" + std::to_string(100 + index) + "</b>";
        label.fontSize = 0.3f;
        // One order for all labels, above the sprites' highest, 11.
        label.sortingOrder = 20;
    }
}

void RenderFrames(benchmark::State& state, bool changingText) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    Sdl::RenderingServices services(std::filesystem::path(ZINTRA_BENCH_ASSETS) / "sprites",
                                    "/usr/share/fonts/truetype/dejavu");
    Scene scene;
    scene.Input().SetScreenSize(width, height);
    BuildRaceLikeScene(scene);
    // Looked up once, outside the timed loop. The pointers stay usable because no object is added
    // or removed afterwards.
    std::vector<WorldText*> labels = scene.FindObjectsOfType<WorldText>();
    Sdl::SoftwareCanvas canvas(width, height);
    Sdl::SceneRenderer renderer(canvas.Renderer(), services);
    renderer.Render(scene, width, height); // rasterise every sprite once, as the first frame does
    int frame = 0;
    for (auto _ : state) {
        if (changingText) {
            // Every label changes every frame, like a running race clock.
            ++frame;
            for (WorldText* label : labels) {
                // Counts up from 1, so no frame repeats the text of the one before. The bold tags
                // of the first text are gone from here on.
                label->SetText(std::to_string(frame));
            }
        }
        renderer.Render(scene, width, height);
        SDL_RenderPresent(canvas.Renderer());
    }
    // Adds up full bounds, so overlaps and parts beyond the screen edge count too, while labels
    // don't. With ten world units to the screen height, a sprite of 1 by 1 unit at 1080x1920
    // counts 192 * 192 = 36864 pixels, about 0.018 of a screen. At 540x960 the share is the same,
    // as both sides halve.
    float coveredPixels = 0.0f;
    const float pixelsPerUnit = static_cast<float>(height) / 10.0f;
    for (SpriteRenderer* sprite : scene.FindObjectsOfType<SpriteRenderer>()) {
        coveredPixels += sprite->Bounds().width * sprite->Bounds().height * pixelsPerUnit * pixelsPerUnit;
    }
    // How many whole screens of pixels the sprites blend per frame.
    state.counters["overdraw"] = coveredPixels / static_cast<float>(width * height);
    state.counters["sprites"] = SPRITES;
    state.counters["labels"] = LABELS;
}

void BM_RenderFrameSoftware(benchmark::State& state) {
    RenderFrames(state, false);
}
void BM_RenderFrameSoftwareChangingText(benchmark::State& state) {
    RenderFrames(state, true);
}

// Arguments are width, then height. The second size has a quarter of the pixels, which shows how
// much of the cost grows with the area.
BENCHMARK(BM_RenderFrameSoftware)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFrameSoftwareChangingText)->Args({1080, 1920})->Unit(benchmark::kMillisecond);

} // namespace
