// reef::detail::OffsetMemo: what a dynamic_cast answered, remembered per thread. A cast between the
// parts of one object depends only on the object's class (and, for a cast from a part, which part), so
// the answer is fixed for good: where the target part lies from the start (a byte offset), or that there
// is none. A small open table per kind of cast (Tag); when it is full, nothing more is noted and the
// caller asks dynamic_cast as before.
#pragma once

#include <cstddef>
#include <cstdint>

namespace reef::detail {

/// A class's type key (see TypeKey) as a memo key.
inline uint64_t MemoHome(const void* key) {
    return reinterpret_cast<uintptr_t>(key);
}

/// `Key` is a small value type with ==, whose default value is never asked about (it marks an empty
/// entry), and a MemoHome(key), declared before this or beside Key's type, that gives its bits as a 64-bit
/// word.
template <class Tag, class Key>
class OffsetMemo {
  public:
    /// The offset noted for a cast that has no answer.
    static constexpr ptrdiff_t kNotA = PTRDIFF_MIN;
    /// Whether `key` is known; if so, `offset` is the noted offset, or kNotA.
    static bool Find(const Key& key, ptrdiff_t& offset) {
        for (size_t i = 0, h = Home(key); i < kProbes; ++i) {
            const Entry& e = s_entries[(h + i) & (kSize - 1)];
            if (e.key == key) {
                offset = e.offset;
                return true;
            }
            if (e.key == Key{}) return false;
        }
        return false;
    }
    static void Note(const Key& key, ptrdiff_t offset) {
        for (size_t i = 0, h = Home(key); i < kProbes; ++i) {
            Entry& e = s_entries[(h + i) & (kSize - 1)];
            if (e.key == Key{}) {
                e = {key, offset};
                return;
            }
        }
    }

  private:
    struct Entry {
        Key key{};
        ptrdiff_t offset = 0;
    };
    static constexpr size_t kSize = 64, kProbes = 8;
    static size_t Home(const Key& key) {
        return static_cast<size_t>((MemoHome(key) * 0x9E3779B97F4A7C15ull) >> 58);
    }
    static inline thread_local Entry s_entries[kSize] = {};
};

}  // namespace reef::detail
