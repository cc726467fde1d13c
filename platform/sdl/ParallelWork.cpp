/*
 * Runs one callable on several threads at once, the caller's included, and tells how many threads
 * the machine can use.
 */
#include "platform/sdl/ParallelWork.h"

#include <algorithm>

#ifndef __EMSCRIPTEN__
#include <thread>
#include <vector>
#endif

namespace Engine::Sdl {

void RunInParallel(size_t threads, const std::function<void()>& work) {
#ifndef __EMSCRIPTEN__
    std::vector<std::jthread> helpers;
    // Counts from 1 because the caller runs work too; the jthreads join when the vector is
    // destroyed at return.
    for (size_t helper = 1; helper < threads; ++helper) {
        helpers.emplace_back(work);
    }
#else
    (void)threads;
#endif
    work();
}

size_t UsefulThreads(size_t limit) {
#ifdef __EMSCRIPTEN__
    (void)limit;
    return 1;
#else
    // hardware_concurrency may report 0, which becomes 1; limit must be at least 1 for the clamp
    // to be valid.
    return std::clamp<size_t>(std::thread::hardware_concurrency(), 1, limit);
#endif
}

} // namespace Engine::Sdl
