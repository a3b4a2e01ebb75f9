// A small-object pool for components, objects, their lists and sequence frames: objects of similar size
// made one after the other sit next to each other in memory, so the frame's update loop walks memory in
// order instead of jumping around the heap. Main thread only, like the rest of the engine.
//
// Sizes are pooled in classes of 8 bytes, up to 1024 (larger sizes go to the heap). A block of a class
// is as large as the class and sits at a multiple of it from the start of a slab that malloc aligned to
// kPoolMaxAlign (16 on 64-bit builds), so it is aligned to the largest power of two that divides the
// class, up to kPoolMaxAlign. That is enough for any type of the size asked for, since a type's size is a
// multiple of its alignment: a type aligned to 16 has a size that is a multiple of 16, which is its class.
// The pool promises no more than kPoolMaxAlign (what comes from it asserts so).
#pragma once

#include <cstddef>
#include <cstdint>

namespace reef::detail {

/// The largest alignment the pool promises: a block whose size is a multiple of it is aligned to it.
inline constexpr size_t kPoolMaxAlign = alignof(std::max_align_t);

/// Memory for one object of `size` bytes (from the pool for small sizes, else from the heap).
void* PoolAllocate(size_t size);
/// Returns memory from PoolAllocate; `size` must be the size it was asked for.
void PoolFree(void* p, size_t size) noexcept;

}  // namespace reef::detail

namespace reef {

/// A list of pointers, in order, kept in one pool block with its count and room: the holder pays one
/// pointer for it, and an empty list holds no block. The room doubles as it fills (1, 2, 4...) and is kept
/// when elements leave. Indexing reads the list as it is now; pointers into it (begin and end, a view, a
/// range-for's walk) hold until the list next grows or changes.
template <class T>
class PooledList {
  public:
    PooledList() = default;
    PooledList(const PooledList&) = delete;
    PooledList& operator=(const PooledList&) = delete;
    ~PooledList() { Release(); }

    uint32_t size() const { return m_block ? m_block->count : 0; }
    bool empty() const { return size() == 0; }
    T* const* begin() const { return m_block ? Items(m_block) : nullptr; }
    T* const* end() const { return m_block ? Items(m_block) + m_block->count : nullptr; }
    /// The element at `i`, which must be below size() (as must be some element for front and back).
    T* operator[](size_t i) const { return Items(m_block)[i]; }
    T* front() const { return Items(m_block)[0]; }
    T* back() const { return Items(m_block)[m_block->count - 1]; }

    void push_back(T* p) {
        if (!m_block || m_block->count == m_block->room) Grow();
        Items(m_block)[m_block->count++] = p;
    }
    void pop_back() { --m_block->count; }
    /// Takes out every element equal to `p`, the others keeping their order.
    void erase(T* p) {
        if (!m_block) return;
        T** items = Items(m_block);
        uint32_t kept = 0;
        for (uint32_t i = 0; i < m_block->count; ++i)
            if (items[i] != p) items[kept++] = items[i];
        m_block->count = kept;
    }
    /// Empties the list and gives its block back.
    void Release() {
        if (!m_block) return;
        detail::PoolFree(m_block, BlockBytes(m_block->room));
        m_block = nullptr;
    }

  private:
    struct Block {
        uint32_t count;
        uint32_t room;
    };
    static_assert(sizeof(Block) % alignof(T*) == 0, "the pointers follow the count and room");
    static size_t BlockBytes(uint32_t room) { return sizeof(Block) + room * sizeof(T*); }
    static T** Items(Block* b) { return reinterpret_cast<T**>(b + 1); }
    void Grow();

    Block* m_block = nullptr;
};

template <class T>
void PooledList<T>::Grow() {
    const uint32_t count = size();
    const uint32_t room = count == 0 ? 1 : count * 2;
    auto* b = static_cast<Block*>(detail::PoolAllocate(BlockBytes(room)));
    b->count = count;
    b->room = room;
    for (uint32_t i = 0; i < count; ++i) Items(b)[i] = Items(m_block)[i];
    Release();
    m_block = b;
}

}  // namespace reef
