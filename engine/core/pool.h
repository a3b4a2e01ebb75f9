// A small-object pool for components and sequence frames: objects of similar size made one after the
// other sit next to each other in memory, so the frame's update loop walks memory in order instead of
// jumping around the heap. Main thread only, like the rest of the engine.
#pragma once

#include <cstddef>

namespace reef::detail {

/// Memory for one object of `size` bytes (from the pool for small sizes, else from the heap).
void* PoolAllocate(size_t size);
/// Returns memory from PoolAllocate; `size` must be the size it was asked for.
void PoolFree(void* p, size_t size) noexcept;

}  // namespace reef::detail
