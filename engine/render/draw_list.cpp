/*
 * Keeps renderers in draw order while putting off the sorting. Add, Remove and KeyChanged only
 * leave entries in m_pending and nulls in m_sorted, until Sorted or a large backlog calls Rebuild.
 * Each listed renderer stores its own place, in m_drawIndex or m_pendingIndex with the other at
 * -1, so it is found without a search.
 */
#include "engine/render/draw_list.h"

#include <algorithm>

#include "engine/render/renderer.h"

namespace reef {
namespace {
bool Before(const Renderer* a, const Renderer* b) {
    return Renderer::DrawsBefore(*a, *b);
}
// Backlog allowed beyond half of the list before a change merges: small lists are never merged early.
constexpr size_t kBacklogSlack = 64;
}  // namespace

void DrawList::Reserve(size_t renderers) {
    m_sorted.reserve(renderers);
    m_scratch.reserve(renderers);
    m_pending.reserve(renderers);
}

void DrawList::Add(Renderer& r) {
    r.m_drawIndex = -1;
    r.m_pendingIndex = static_cast<int32_t>(m_pending.size());
    m_pending.push_back(&r);
    ++m_count;
    MergeIfPiledUp();
}

void DrawList::Remove(Renderer& r) {
    if (r.m_drawIndex >= 0) {
        // Nulled instead of erased, so the indexes stored in the other renderers stay right.
        m_sorted[static_cast<size_t>(r.m_drawIndex)] = nullptr;
        ++m_holes;
    }
    if (r.m_pendingIndex >= 0) m_pending[static_cast<size_t>(r.m_pendingIndex)] = nullptr;
    r.m_drawIndex = -1;
    r.m_pendingIndex = -1;
    --m_count;
    MergeIfPiledUp();
}

// Compares only with the nearest renderer on each side, skipping holes. Needs m_drawIndex to be 0
// or more.
bool DrawList::FitsInPlace(const Renderer& r) const {
    const auto at = static_cast<size_t>(r.m_drawIndex);
    for (size_t i = at; i-- > 0;) {
        if (!m_sorted[i]) continue;
        if (!Renderer::DrawsBefore(*m_sorted[i], r)) return false;
        break;
    }
    for (size_t i = at + 1; i < m_sorted.size(); ++i) {
        if (!m_sorted[i]) continue;
        if (!Renderer::DrawsBefore(r, *m_sorted[i])) return false;
        break;
    }
    return true;
}

void DrawList::KeyChanged(Renderer& r) {
    if (r.m_pendingIndex >= 0) return;  // sorted at the next merge anyway
    if (r.m_drawIndex < 0) return;
    if (FitsInPlace(r)) return;
    m_sorted[static_cast<size_t>(r.m_drawIndex)] = nullptr;
    ++m_holes;
    r.m_drawIndex = -1;
    r.m_pendingIndex = static_cast<int32_t>(m_pending.size());
    m_pending.push_back(&r);
    MergeIfPiledUp();
}

void DrawList::MergeIfPiledUp() {
    // With 200 renderers the limit is 164: a backlog of 164 still waits, 165 merges.
    if (backlog() > m_count / 2 + kBacklogSlack) Rebuild();
}

std::span<Renderer* const> DrawList::Sorted() {
    if (!m_pending.empty() || m_holes > 0) Rebuild();
    return {m_sorted.data(), m_sorted.size()};
}

void DrawList::Rebuild() {
    ++m_merges;
    // Nulls must go before the sort, since Before dereferences both pointers.
    std::erase(m_pending, nullptr);
    // Sort keys are unique (the creation sequence breaks every tie), so any sort gives one order.
    std::sort(m_pending.begin(), m_pending.end(), Before);
    m_scratch.clear();
    // Taking at least m_sorted's capacity keeps the reserved room when the two vectors swap.
    if (m_scratch.capacity() < m_count) m_scratch.reserve(std::max(m_count, m_sorted.capacity()));
    auto p = m_pending.begin();
    for (Renderer* s : m_sorted) {
        if (!s) continue;
        while (p != m_pending.end() && Before(*p, s)) m_scratch.push_back(*p++);
        m_scratch.push_back(s);
    }
    while (p != m_pending.end()) m_scratch.push_back(*p++);
    m_sorted.swap(m_scratch);
    // Merging shifts places, so every stored index is rewritten, including those of renderers that
    // were pending.
    for (size_t i = 0; i < m_sorted.size(); ++i) {
        m_sorted[i]->m_drawIndex = static_cast<int32_t>(i);
        m_sorted[i]->m_pendingIndex = -1;
    }
    m_pending.clear();
    m_holes = 0;
}

}  // namespace reef
