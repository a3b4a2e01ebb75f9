#include "engine/physics/contact_table.h"

namespace reef::detail {

size_t ContactTable::Home(uintptr_t key) const {
    // Contacts come from a block allocator, so the low bits say little: mix them all in.
    uint64_t h = static_cast<uint64_t>(key);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 29;
    return static_cast<size_t>(h) & (m_entries.size() - 1);
}

void ContactTable::Reserve(size_t count) {
    size_t capacity = 16;
    while (capacity < count * 2) capacity *= 2;
    if (capacity > m_entries.size()) Rehash(capacity);
}

void ContactTable::Rehash(size_t capacity) {
    std::vector<Entry> old;
    old.swap(m_entries);
    m_entries.assign(capacity, Entry{});
    m_count = 0;
    for (const Entry& e : old)
        if (e.key != 0) Insert(e.key, e.value);
}

void ContactTable::Insert(uintptr_t key, uint32_t value) {
    if ((m_count + 1) * 2 > m_entries.size()) Rehash(m_entries.empty() ? 64 : m_entries.size() * 2);
    const size_t mask = m_entries.size() - 1;
    size_t i = Home(key);
    while (m_entries[i].key != 0) i = (i + 1) & mask;
    m_entries[i] = Entry{key, value};
    ++m_count;
}

uint32_t ContactTable::Find(uintptr_t key) const {
    if (m_entries.empty()) return kNone;
    const size_t mask = m_entries.size() - 1;
    for (size_t i = Home(key);; i = (i + 1) & mask) {
        if (m_entries[i].key == key) return m_entries[i].value;
        if (m_entries[i].key == 0) return kNone;
    }
}

uint32_t ContactTable::Erase(uintptr_t key) {
    if (m_entries.empty()) return kNone;
    const size_t mask = m_entries.size() - 1;
    size_t i = Home(key);
    while (m_entries[i].key != key) {
        if (m_entries[i].key == 0) return kNone;
        i = (i + 1) & mask;
    }
    const uint32_t value = m_entries[i].value;
    // Backward-shift deletion: pull later entries of the same run into the hole, so that lookups never
    // need tombstones and the table stays as fast after a million begin/end pairs as on the first.
    size_t hole = i;
    for (size_t j = (i + 1) & mask; m_entries[j].key != 0; j = (j + 1) & mask) {
        const size_t home = Home(m_entries[j].key);
        // Entry j may move into the hole unless its home lies cyclically in (hole, j].
        const bool homeInRange = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
        if (homeInRange) continue;
        m_entries[hole] = m_entries[j];
        hole = j;
    }
    m_entries[hole] = Entry{};
    --m_count;
    return value;
}

}  // namespace reef::detail
