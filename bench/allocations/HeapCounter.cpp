/*
 * Replaces the C allocation functions for the whole program, adds each request to two global
 * totals and passes it on to glibc. Readers take Now before and after some work and subtract.
 */
#include "bench/allocations/HeapCounter.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>

extern "C" {
// Calling malloc from the replacements would come straight back to them; these glibc names reach
// the allocator directly.
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* pointer);
}

namespace {

std::atomic<size_t> allocations{0};
std::atomic<size_t> bytes{0};

void Counted(size_t size) {
    // Relaxed order is enough for plain totals that guard no other data.
    allocations.fetch_add(1, std::memory_order_relaxed);
    bytes.fetch_add(size, std::memory_order_relaxed);
}

} // namespace

Bench::HeapCounter::Count Bench::HeapCounter::Now() {
    return {allocations.load(), bytes.load()};
}

extern "C" {

void* malloc(size_t size) {
    Counted(size);
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
    Counted(count * size);
    return __libc_calloc(count, size);
}

void* realloc(void* pointer, size_t size) {
    // Counts the full new size, not the growth: going from 100 to 150 bytes adds 150.
    Counted(size);
    return __libc_realloc(pointer, size);
}

// Frees are not subtracted, so the totals are requests made, not memory in use.
void free(void* pointer) {
    __libc_free(pointer);
}

void* memalign(size_t alignment, size_t size) {
    Counted(size);
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) {
    Counted(size);
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** result, size_t alignment, size_t size) {
    Counted(size);
    *result = __libc_memalign(alignment, size);
    return *result != nullptr ? 0 : ENOMEM;
}

void* valloc(size_t size) {
    Counted(size);
    return __libc_memalign(4096, size);
}

} // extern "C"
