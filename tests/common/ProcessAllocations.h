#pragma once

// Counts every heap allocation of the process, on any thread and from any library (SDL's own included),
// through the address sanitizer's allocator hooks: so only in the sanitizer build the suite uses.
// Elsewhere Available() is false and a test that needs it should skip.

#include <atomic>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, size_t),
                                                         void (*onFree)(const volatile void*));
#endif

namespace TestSupport {

class ProcessAllocations {
public:
    static constexpr bool Available() {
#if defined(__SANITIZE_ADDRESS__)
        return true;
#else
        return false;
#endif
    }

    // Counts from zero until Stop, which returns the count. False when the hooks could not be put in,
    // when nothing would be counted.
    [[nodiscard]] static bool Start() {
        if (!InstallOnce()) {
            return false;
        }
        allocations = 0;
        counting = true;
        return true;
    }
    static size_t Stop() {
        counting = false;
        return allocations.load();
    }

private:
    // Hooks cannot be taken out again (and only a few fit), so they are installed once and count only
    // while asked to.
    static bool InstallOnce() {
#if defined(__SANITIZE_ADDRESS__)
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(
                                          [](const volatile void*, size_t) {
                                              if (counting) {
                                                  allocations.fetch_add(1, std::memory_order_relaxed);
                                              }
                                          },
                                          [](const volatile void*) {}) != 0;
        return installed;
#else
        return false;
#endif
    }

    static inline std::atomic<bool> counting{false};
    static inline std::atomic<size_t> allocations{0};
};

} // namespace TestSupport
