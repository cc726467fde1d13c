#pragma once

// Counts the program's heap allocations while counting is on, for tests that prove a steady frame
// allocates nothing. The replacement allocation functions must be defined exactly once in a test
// program: write ZINTRA_COUNTING_ALLOCATOR at file scope in one of its files. They use malloc and
// free underneath, so the sanitizers still see every block; with counting off nothing changes.

#include <atomic>
#include <cstdlib>
#include <new>

namespace TestSupport {

class CountingAllocator {
public:
    // Counts from zero until Stop, which returns the count.
    static void Start() {
        allocations = 0;
        counting = true;
    }
    static long Stop() {
        counting = false;
        return allocations;
    }

    static void* Allocate(std::size_t size) {
        if (counting) {
            ++allocations;
        }
        if (void* block = std::malloc(size == 0 ? 1 : size)) {
            return block;
        }
        throw std::bad_alloc();
    }

private:
    static inline std::atomic<bool> counting{false};
    static inline std::atomic<long> allocations{0};
};

} // namespace TestSupport

#define ZINTRA_COUNTING_ALLOCATOR                                                                            \
    void* operator new(std::size_t size) {                                                                   \
        return TestSupport::CountingAllocator::Allocate(size);                                               \
    }                                                                                                        \
    void* operator new[](std::size_t size) {                                                                 \
        return TestSupport::CountingAllocator::Allocate(size);                                               \
    }                                                                                                        \
    void operator delete(void* block) noexcept {                                                             \
        std::free(block);                                                                                    \
    }                                                                                                        \
    void operator delete[](void* block) noexcept {                                                           \
        std::free(block);                                                                                    \
    }                                                                                                        \
    void operator delete(void* block, std::size_t) noexcept {                                                \
        std::free(block);                                                                                    \
    }                                                                                                        \
    void operator delete[](void* block, std::size_t) noexcept {                                              \
        std::free(block);                                                                                    \
    }
