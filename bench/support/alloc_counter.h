// Counts the program's heap allocations, so a benchmark can say how many a frame makes. Every benchmark
// program links alloc_counter.cpp, which replaces the global operator new.
#pragma once

#include <cstdint>

namespace reef::bench {

/// Heap allocations (operator new calls) since the program started.
uint64_t AllocationCount();

}  // namespace reef::bench
