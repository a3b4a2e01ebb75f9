// The handle table: one entry per slot with the live owner and the slot's generation. The entries live
// in a vector here; lookups (inline in object.h) read them through g_handleTable, which is brought up to
// date whenever the vector grows.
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

}  // namespace

Object::Object() {
    HandleTable& t = Table();
    if (!t.freeSlots.empty()) {
        m_slot = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        m_slot = static_cast<uint32_t>(t.entries.size());
        t.entries.emplace_back();
        detail::g_handleTable = {t.entries.data(), static_cast<uint32_t>(t.entries.size())};
    }
    detail::HandleEntry& e = t.entries[m_slot];
    e.owner = this;
    m_generation = e.generation;
}

Object::~Object() {
    detail::HandleEntry& e = detail::g_handleTable.entries[m_slot];
    e.owner = nullptr;
    // Generation 0 is never live, so a default handle stays empty after a wrap-around.
    if (++e.generation == 0) e.generation = 1;
    Table().freeSlots.push_back(m_slot);
}

}  // namespace reef
