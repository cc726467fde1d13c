#pragma once

#include <cstddef>

namespace Bench {

// Every heap allocation the process makes, on any thread and from any library (SDL and its helpers
// included, not only C++'s operator new): this program defines malloc and its relatives, counts
// each call and hands it to the C library's own allocator.
class HeapCounter {
public:
    struct Count {
        size_t allocations = 0;
        size_t bytes = 0;
    };
    static Count Now();
};

} // namespace Bench
