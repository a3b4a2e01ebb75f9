// reef::DrawList: the registered renderers in draw order (sorting layer, sorting order, creation).
// Renderers that are added or whose sort key changed wait in a short list; the next read sorts only
// those and merges them into the list that is already in order, so a frame in which nothing changed
// costs nothing and a frame in which a few renderers moved costs one linear pass. A renderer whose new
// key still falls between its neighbours stays where it is.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace reef {

class Renderer;

class DrawList {
  public:
    /// Adds a renderer (not yet in the list).
    void Add(Renderer& r);
    /// Takes a renderer out; it may be destroyed right after.
    void Remove(Renderer& r);
    /// The renderer's sorting layer or order changed.
    void KeyChanged(Renderer& r);

    /// The renderers in draw order, first drawn first. Valid until the next change.
    std::span<Renderer* const> Sorted();
    /// Renderers in the list (including any waiting to be merged).
    size_t size() const { return m_count; }
    /// How many times a read had to re-order the list (for tests and benchmarks).
    uint64_t mergeCount() const { return m_merges; }
    /// Reserves room for `renderers` entries so that adding them later allocates nothing.
    void Reserve(size_t renderers);

  private:
    void Rebuild();
    bool FitsInPlace(const Renderer& r) const;

    std::vector<Renderer*> m_sorted;   // draw order; null where a renderer left or moved
    std::vector<Renderer*> m_pending;  // added or moved, waiting to be merged; null where removed
    std::vector<Renderer*> m_scratch;  // the merge writes here, then swaps with m_sorted
    size_t m_holes = 0;
    size_t m_count = 0;
    uint64_t m_merges = 0;
};

}  // namespace reef
