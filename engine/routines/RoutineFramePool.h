#pragma once

#include <array>
#include <cstddef>

namespace Engine {

// Memory for the coroutine frames of routines. Surprises start a routine in the middle of a race; the
// frame of an ended routine is kept here, by size class, for the next routine of about its size, so
// starting one does not go to the heap. A few frames of every class are made with the pool, so even the
// first routine of a size after start-up finds one.
//
// Each thread has its own pool, so nothing is locked. Every frame is a heap block of its own: one
// destroyed on another thread than the one that made it simply joins that thread's pool. Frames larger
// than the largest class come from the heap and go back to it.
class RoutineFramePool {
public:
    static constexpr std::size_t SMALLEST_CLASS = 64;
    static constexpr std::size_t CLASS_COUNT = 5; // 64 to 1024 bytes
    static constexpr std::size_t MADE_AHEAD_PER_CLASS = 2;
    // An ended routine's frame beyond these goes back to the heap, so a burst of routines does not
    // leave its memory held for good.
    static constexpr std::size_t KEPT_PER_CLASS = 8;

    RoutineFramePool();
    ~RoutineFramePool();
    RoutineFramePool(const RoutineFramePool&) = delete;
    RoutineFramePool& operator=(const RoutineFramePool&) = delete;

    void* Allocate(std::size_t size);
    void Release(void* frame, std::size_t size) noexcept;
    // Frames held for reuse, all classes together.
    std::size_t Kept() const;

    // Through the calling thread's pool; straight from and to the heap while the thread's pool is
    // already gone (objects destroyed after the thread's own at exit).
    static void* AllocateFrame(std::size_t size);
    static void ReleaseFrame(void* frame, std::size_t size) noexcept;

private:
    struct FreeFrame {
        FreeFrame* next;
    };
    struct FreeList {
        FreeFrame* first = nullptr;
        std::size_t count = 0;
    };

    static constexpr std::size_t ClassSize(std::size_t index) { return SMALLEST_CLASS << index; }
    // CLASS_COUNT for a frame too large for every class.
    static std::size_t ClassOf(std::size_t size);
    static RoutineFramePool* OfThisThread();

    std::array<FreeList, CLASS_COUNT> lists;
};

} // namespace Engine
