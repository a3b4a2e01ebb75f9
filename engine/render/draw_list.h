// reef::DrawList: the registered renderers in draw order (sorting layer, sorting order, creation).
// Renderers that are added or whose sort key changed wait in a short list; the next read sorts only
// those and merges them into the list that is already in order, so a frame in which nothing changed
// costs nothing and a frame in which a few renderers moved costs one linear pass. A renderer whose new
// key still falls between its neighbours stays where it is. Nothing is merged until the list is read,
// so a game that draws nothing (headless) pays for no ordering; a list that is never read still stays
// small, because once the waiting list and the places left empty outweigh half of the list the change
// that tipped it merges them.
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
    /// How many times the list re-ordered itself, on a read or because changes piled up (for tests and
    /// benchmarks).
    uint64_t mergeCount() const { return m_merges; }
    /// Changes waiting for the next merge: entries in the waiting list (removed ones included) and
    /// places left empty in the ordered list. After any change at most half the list's size plus 64.
    size_t backlog() const { return m_pending.size() + m_holes; }
    /// Reserves room for `renderers` entries so that adding them later allocates nothing.
    void Reserve(size_t renderers);

  private:
    void Rebuild();
    /// Merges now if the backlog outweighs half of the list (see the banner).
    void MergeIfPiledUp();
    bool FitsInPlace(const Renderer& r) const;

    std::vector<Renderer*> m_sorted;   // draw order; null where a renderer left or moved
    std::vector<Renderer*> m_pending;  // added or moved, waiting to be merged; null where removed
    std::vector<Renderer*> m_scratch;  // the merge writes here, then swaps with m_sorted
    size_t m_holes = 0;
    size_t m_count = 0;
    uint64_t m_merges = 0;
};

}  // namespace reef
