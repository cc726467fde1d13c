// This test program replaces the global allocation functions with counting ones (malloc/free
// underneath, so the sanitizers still see every block). Counting is off except around the frames
// under test, so the rest of the program behaves exactly as before.

#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/routines/NextFrame.h"
#include "engine/routines/WaitRealSeconds.h"
#include "engine/routines/WaitSeconds.h"
#include "engine/scene/Scene.h"
#include "tests/common/TempDirectory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <new>

namespace {
// Atomic because allocations can come from any thread. It is constant-initialised, so allocations
// made while other globals are being constructed already read false.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

// Shared by the throwing and the nothrow forms, and returns null when memory runs out. An
// alignment of 0 means that no special alignment was asked for.
void* Allocate(std::size_t size, std::size_t alignment = 0) {
    if (counting) {
        ++allocations;
    }
    // malloc(0) may return null, which AllocateOrThrow would take for a lack of memory, while
    // operator new must return a real pointer even for size 0.
    if (size == 0) {
        size = 1;
    }
    // malloc already aligns for max_align_t, so only stricter requests need aligned_alloc.
    if (alignment > alignof(std::max_align_t)) {
        // The size is rounded up to a multiple of the alignment, as aligned_alloc expects: 100
        // bytes at alignment 64 become 163 / 64 * 64 = 128.
        return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    }
    return std::malloc(size);
}

// The ordinary forms of operator new must not return null, so a failed allocation becomes
// bad_alloc here.
void* AllocateOrThrow(std::size_t size, std::size_t alignment = 0) {
    if (void* block = Allocate(size, alignment)) {
        return block;
    }
    throw std::bad_alloc();
}
} // namespace

// Each replaceable form is defined, so that no kind of new expression can get past the counter.
void* operator new(std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return AllocateOrThrow(size);
}
// The nothrow forms report failure with null, so they call Allocate directly; an exception leaving
// a noexcept function would end the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
// Chosen by the compiler for types aligned more strictly than plain new guarantees.
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
// free takes blocks from malloc and from aligned_alloc alike, and ignores null, so each form of
// delete can do the same and disregard its size and alignment.
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
    std::free(block);
}
// The nothrow forms of delete are called when a constructor throws inside a nothrow new
// expression.
void operator delete(void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(block);
}

namespace {
struct Tick {
    int frame = 0;
};

// Does what ordinary game components do every frame: moves, raises an event, runs routines.
class Busy : public Engine::Component {
public:
    Engine::Event<Tick> ticked;
    int heard = 0;

protected:
    // Runs during the warm-up frames, so the memory for the handler and for the two coroutines is
    // taken before counting starts.
    void Start() override {
        ticked.Add([this](void*, const Tick&) { ++heard; });
        StartRoutine("pulse", Pulse());
        StartRoutine("blink", Blink());
    }
    // Raises the event once per update, which makes heard a count of the updates this component
    // received.
    void Update() override {
        Engine::Vector3 position = Owner().LocalPosition();
        position.x += Time().DeltaTime();
        Owner().SetLocalPosition(position);
        ticked.Invoke(this, Tick{Time().FrameCount()});
    }

private:
    Engine::Routine Pulse() {
        for (;;) {
            co_await Engine::NextFrame{};
        }
    }
    // Loops without end, so the routine keeps starting new waits. At 1/60 second a frame, 0.05
    // seconds is about three frames.
    Engine::Routine Blink() {
        for (;;) {
            co_await Engine::WaitSeconds{0.05f};
            co_await Engine::WaitRealSeconds{0.05f};
        }
    }
};
} // namespace

TEST(SteadyFrame, ASteadyFrameMakesNoHeapAllocation) {
    Engine::Scene scene;
    // 20 parents with 5 children each make 120 Busy components, each with two routines.
    for (int i = 0; i < 20; ++i) {
        Engine::SceneObject& parent = scene.CreateObject("parent");
        parent.AddComponent<Busy>();
        for (int j = 0; j < 5; ++j) {
            scene.CreateObject("child", &parent).AddComponent<Busy>();
        }
    }
    // The first frames start everything and grow the reused lists to their size.
    for (int i = 0; i < 3; ++i) {
        scene.RunFrame(1.0f / 60.0f);
    }

    allocations = 0;
    counting = true;
    for (int i = 0; i < 60; ++i) {
        scene.RunFrame(1.0f / 60.0f);
    }
    // Switched off before the check, so that anything the test framework allocates is not counted.
    counting = false;
    EXPECT_EQ(allocations, 0);

    // The counter itself works: a frame that creates an object allocates.
    counting = true;
    scene.CreateObject("new");
    counting = false;
    EXPECT_GT(allocations, 0);
    // 3 warm-up frames and 60 counted ones give 63 events, which proves that the components were
    // really at work while nothing was allocated.
    EXPECT_EQ(scene.FindObjectOfType<Busy>()->heard, 63);
}

TEST(SteadyFrame, AnimatorsPlayingSwitchingStatesAndSpritesMakeNoHeapAllocation) {
    TestSupport::TempDirectory folder;
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before an Animator reads it. The first sprite name has 22 characters, more than some
    // std::string implementations store without the heap, so copying it could show up in the
    // count.
    std::ofstream(folder.Path() / "walker.json") << R"({
      "parameters": [ { "name": "Speed", "type": "float", "default": 1 } ],
      "clips": [ { "name": "walk", "length": 0.2, "tracks": [
                   { "path": "Leg", "property": "rotation", "keys": [[0, -30], [0.1, 30], [0.2, -30]] },
                   { "path": "Leg", "property": "sprite", "keys": [[0, "a_long_sprite_name_one"], [0.1, "b"]] } ] },
                 { "name": "stand", "length": 0.1, "tracks": [
                   { "path": "Leg", "property": "position.y", "keys": [[0, 0], [0.1, 1]] } ] } ],
      "states": [ { "name": "walk", "clip": "walk", "speedParameter": { "name": "Speed", "scale": 1 } },
                  { "name": "stand", "clip": "stand", "loop": false } ],
      "transitions": [ { "from": "walk", "to": "stand", "exitTime": 1, "duration": 0.05, "conditions": [] },
                       { "from": "stand", "to": "walk", "exitTime": 1 } ]
    })";
    Engine::Scene scene;
    for (int i = 0; i < 10; ++i) {
        Engine::SceneObject& walker = scene.CreateObject("walker");
        // Holds back the Animator's hooks until Leg exists and the controller path is set;
        // activating the walker below lets them run.
        walker.SetActive(false);
        scene.CreateObject("Leg", &walker).AddComponent<Engine::SpriteRenderer>();
        walker.AddComponent<Engine::Animator>().controller = (folder.Path() / "walker.json").string();
        walker.SetActive(true);
    }
    // 30 frames are half a second, longer than walk (0.2) and stand (0.1) together, so both states
    // are used before counting starts.
    for (int i = 0; i < 30; ++i) {
        scene.RunFrame(1.0f / 60.0f);
    }

    // Only this one of the ten animators is driven by hand. The others move between walk and stand
    // through the file's own transitions.
    auto* animator = scene.FindObjectOfType<Engine::Animator>();
    allocations = 0;
    counting = true;
    for (int i = 0; i < 60; ++i) {
        // Speed goes 0, 1, 2 while the state alternates, so within six frames each state is played
        // with each speed.
        animator->SetFloat("Speed", static_cast<float>(i % 3));
        animator->Play(i % 2 == 0 ? "walk" : "stand");
        scene.RunFrame(1.0f / 60.0f);
    }
    counting = false;
    EXPECT_EQ(allocations, 0);
}
