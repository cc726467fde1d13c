/*
 * Recycles coroutine frame memory through one pool per thread. AllocateFrame and ReleaseFrame find
 * the calling thread's pool and pass the request on, or use the heap once that pool is gone.
 * Inside a pool, ClassOf turns a size into a list index, Allocate pops a block from that list and
 * Release pushes it back.
 */
#include "engine/routines/RoutineFramePool.h"

#include <new>

namespace Engine {

RoutineFramePool::RoutineFramePool() {
    for (std::size_t index = 0; index < CLASS_COUNT; ++index) {
        for (std::size_t made = 0; made < MADE_AHEAD_PER_CLASS; ++made) {
            // Going through Release fills the lists as ended frames would; a new pool holds ten
            // blocks, 3968 bytes.
            Release(::operator new(ClassSize(index)), ClassSize(index));
        }
    }
}

RoutineFramePool::~RoutineFramePool() {
    for (FreeList& list : lists) {
        while (list.first != nullptr) {
            FreeFrame* frame = list.first;
            list.first = frame->next;
            ::operator delete(frame);
        }
    }
}

// Picks the smallest class that fits: 200 passes over 64 and 128 and gets index 2 (256 bytes);
// 1025 gets CLASS_COUNT.
std::size_t RoutineFramePool::ClassOf(std::size_t size) {
    std::size_t index = 0;
    while (index < CLASS_COUNT && ClassSize(index) < size) {
        ++index;
    }
    return index;
}

void* RoutineFramePool::Allocate(std::size_t size) {
    const std::size_t index = ClassOf(size);
    if (index == CLASS_COUNT) {
        return ::operator new(size);
    }
    FreeList& list = lists[index];
    if (list.first == nullptr) {
        // Takes the full class size, not the requested one, so the block can later serve any frame
        // of its class.
        return ::operator new(ClassSize(index));
    }
    FreeFrame* frame = list.first;
    list.first = frame->next;
    --list.count;
    return frame;
}

// Blocks are freed unsized: a frame's block is as large as its class, not as the frame.
void RoutineFramePool::Release(void* frame, std::size_t size) noexcept {
    const std::size_t index = ClassOf(size);
    if (index == CLASS_COUNT || lists[index].count == KEPT_PER_CLASS) {
        ::operator delete(frame);
        return;
    }
    FreeList& list = lists[index];
    // The link to the next free block is stored in the unused block itself, so releasing needs no
    // extra memory.
    list.first = ::new (frame) FreeFrame{list.first};
    ++list.count;
}

std::size_t RoutineFramePool::Kept() const {
    std::size_t kept = 0;
    for (const FreeList& list : lists) {
        kept += list.count;
    }
    return kept;
}

RoutineFramePool* RoutineFramePool::OfThisThread() {
    // Plain data, never destroyed itself: still readable after the pool's destruction at thread exit.
    thread_local bool gone = false;
    thread_local struct Owner {
        // Runs before the member pool is destroyed, so later calls on this thread already see the
        // flag.
        ~Owner() { gone = true; }
        RoutineFramePool pool;
    } owner;
    return gone ? nullptr : &owner.pool;
}

void* RoutineFramePool::AllocateFrame(std::size_t size) {
    RoutineFramePool* pool = OfThisThread();
    return pool != nullptr ? pool->Allocate(size) : ::operator new(size);
}

void RoutineFramePool::ReleaseFrame(void* frame, std::size_t size) noexcept {
    RoutineFramePool* pool = OfThisThread();
    if (pool != nullptr) {
        pool->Release(frame, size);
    } else {
        ::operator delete(frame);
    }
}

} // namespace Engine
