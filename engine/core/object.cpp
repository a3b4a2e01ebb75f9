// The handle table: one entry per slot with the live owner and the slot's generation.
#include "engine/core/object.h"

#include <vector>

namespace reef {
namespace {

struct Entry {
    Object* owner = nullptr;
    uint32_t generation = 1;
};

struct HandleTable {
    std::vector<Entry> entries;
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
    }
    Entry& e = t.entries[m_slot];
    e.owner = this;
    m_generation = e.generation;
}

Object::~Object() {
    HandleTable& t = Table();
    Entry& e = t.entries[m_slot];
    e.owner = nullptr;
    // Generation 0 is never live, so a default handle stays empty after a wrap-around.
    if (++e.generation == 0) e.generation = 1;
    t.freeSlots.push_back(m_slot);
}

namespace detail {

Object* LookupHandle(uint32_t slot, uint32_t generation) {
    const HandleTable& t = Table();
    if (slot >= t.entries.size()) return nullptr;
    const Entry& e = t.entries[slot];
    return e.generation == generation ? e.owner : nullptr;
}

uint32_t HandleSlotCount() {
    return static_cast<uint32_t>(Table().entries.size());
}

}  // namespace detail
}  // namespace reef
