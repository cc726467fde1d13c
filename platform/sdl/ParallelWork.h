#pragma once

#include <cstddef>
#include <functional>

namespace Engine::Sdl {

// Runs `work` on this thread and on `threads - 1` more at once; returns when every run is done.
// `work` itself takes its jobs from a shared queue. A browser page has no threads: there it runs
// once, on this thread, which takes every job.
void RunInParallel(size_t threads, const std::function<void()>& work);

// How many threads RunInParallel is worth giving, at most `limit`: 1 in a browser page.
size_t UsefulThreads(size_t limit);

} // namespace Engine::Sdl
