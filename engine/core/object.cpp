// The handle table: one word per slot, the live owner's address or, for a free slot, the generation its
// next owner takes (detail::HandleEntry). The entries live in a vector here; lookups (inline in object.h)
// read them through g_handleTable, which is brought up to date whenever the vector grows.
#include "engine/core/object.h"

#include <vector>

namespace reef {
namespace detail {
constinit HandleTableView g_handleTable{};
}  // namespace detail

namespace {

struct HandleTable {
    std::vector<detail::HandleEntry> entries;
    std::vector<uint32_t> freeSlots;
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}

// A free slot's word holds the generation its next owner takes.
constexpr detail::HandleEntry FreeEntry(uint32_t nextGeneration) {
    return (static_cast<detail::HandleEntry>(nextGeneration) << 1) | detail::kFreeSlot;
}
constexpr uint32_t NextGeneration(detail::HandleEntry freeEntry) {
    return static_cast<uint32_t>(freeEntry >> 1);
}
}  // namespace

Object::Object() {
    static_assert(alignof(Object) > 1, "the low bit of an owner's address marks a free slot");
    static_assert(sizeof(detail::HandleEntry) == 8, "a slot is one word of the table");
    HandleTable& t = Table();
    if (!t.freeSlots.empty()) {
        m_slot = t.freeSlots.back();
        t.freeSlots.pop_back();
        m_generation = NextGeneration(t.entries[m_slot]);
    } else {
        m_slot = static_cast<uint32_t>(t.entries.size());
        m_generation = 1;
        t.entries.emplace_back();
        detail::g_handleTable = {t.entries.data(), static_cast<uint32_t>(t.entries.size())};
    }
    t.entries[m_slot] = static_cast<detail::HandleEntry>(reinterpret_cast<uintptr_t>(this));
}

Object::~Object() {
    // Generation 0 is never live, so a default handle stays empty after a wrap-around.
    uint32_t next = m_generation + 1;
    if (next == 0) next = 1;
    detail::g_handleTable.entries[m_slot] = FreeEntry(next);
    Table().freeSlots.push_back(m_slot);
}

}  // namespace reef
