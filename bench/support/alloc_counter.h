// Counts the program's heap allocations, so a benchmark can say how many a frame makes. Every benchmark
// program links alloc_counter.cpp, which puts counting versions of malloc, calloc, realloc and the
// aligned allocations in front of the C library's: every allocation of the program and of the
// libraries it uses is counted (operator new goes through malloc, and so do Box2D's, SDL's and
// SQLite's own allocators), not only those made with new.
#pragma once

#include <cstdint>

namespace reef::bench {

/// Heap allocations (malloc, calloc, realloc to a new block, aligned allocations) since the program
/// started, on every thread.
uint64_t AllocationCount();

}  // namespace reef::bench
