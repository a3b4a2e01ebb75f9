// reef::detail::ContactTable: the physics layer's map from a Box2D contact to the slot of the trigger
// pair it carries. Open addressing with linear probing in one flat array, so that the begin and end
// events of a step cost no allocation once the table has grown to the battle's size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace reef::detail {

class ContactTable {
  public:
    static constexpr uint32_t kNone = 0xFFFFFFFFu;

    /// Maps `key` (never 0) to `value`; the key must not be present yet.
    void Insert(uintptr_t key, uint32_t value);
    /// The value of `key`, or kNone.
    uint32_t Find(uintptr_t key) const;
    /// Removes `key` and returns its value, or kNone when it was not present.
    uint32_t Erase(uintptr_t key);
    size_t size() const { return m_count; }
    /// Makes room for `count` keys without growing later.
    void Reserve(size_t count);

  private:
    struct Entry {
        uintptr_t key = 0;  // 0 marks an empty entry
        uint32_t value = 0;
    };

    size_t Home(uintptr_t key) const;
    void Rehash(size_t capacity);

    std::vector<Entry> m_entries;  // capacity is a power of two, at most half full
    size_t m_count = 0;
};

}  // namespace reef::detail
