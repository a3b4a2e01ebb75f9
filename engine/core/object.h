// The base of everything a handle can point at (objects and components), and the process-wide handle
// table behind `reef::Ref`. A slot is reused after its owner is deleted; the generation tells the new
// owner from the old one, so a stale handle reads as empty instead of pointing at a stranger.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace reef {

class Object {
  public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// The slot of this object in the handle table; stable for its whole life.
    uint32_t HandleSlot() const { return m_slot; }
    /// The generation of the slot while this object owns it.
    uint32_t HandleGeneration() const { return m_generation; }

  private:
    uint32_t m_slot;
    uint32_t m_generation;
};

namespace detail {
/// One slot of the handle table, one word: while the slot has a live owner, the owner's address (its
/// low bit is 0: objects are aligned); while it is free, the generation its next owner will have, shifted
/// up one, with the low bit 1. A live owner keeps its generation itself (Object::HandleGeneration), so
/// a slot costs 8 bytes, not 16.
using HandleEntry = uint64_t;
constexpr HandleEntry kFreeSlot = 1;
/// The handle table as lookups read it: where its entries are and how many there are. Only the
/// table itself (object.cpp) writes it, when an object takes a slot the table did not have yet.
struct HandleTableView {
    HandleEntry* entries = nullptr;
    uint32_t size = 0;
};
extern constinit HandleTableView g_handleTable;

/// Looks a handle up: the live owner of the slot if its generation matches, else null. Inline, as
/// every Ref read goes through it: a bounds check, one entry read and the owner's generation.
inline Object* LookupHandle(uint32_t slot, uint32_t generation) {
    if (slot >= g_handleTable.size) return nullptr;
    const HandleEntry e = g_handleTable.entries[slot];
    if (e & kFreeSlot) return nullptr;
    Object* owner = reinterpret_cast<Object*>(static_cast<uintptr_t>(e));
    return owner->HandleGeneration() == generation ? owner : nullptr;
}
/// One address per type: the key of a component's exact type, which lets GameObject::Get<T> tell a T
/// without a dynamic_cast (not const, so that no linker folds two into one).
template <class T>
struct TypeTag {
    static inline char key = 0;
};
template <class T>
const void* TypeKey() {
    return &TypeTag<T>::key;
}
/// Number of slots ever created (for tests and benchmarks).
inline uint32_t HandleSlotCount() {
    return g_handleTable.size;
}
}  // namespace detail

/// Thrown when an empty handle is dereferenced: a missing reference is a set-up fault.
class EmptyRefError : public std::logic_error {
  public:
    explicit EmptyRefError(const std::string& what) : std::logic_error(what) {}
};

}  // namespace reef
