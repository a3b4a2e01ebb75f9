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
/// Looks a handle up: the live owner of the slot if the generation matches, else null.
Object* LookupHandle(uint32_t slot, uint32_t generation);
/// Number of slots ever created (for tests and benchmarks).
uint32_t HandleSlotCount();
}  // namespace detail

/// Thrown when an empty handle is dereferenced: a missing reference is a set-up fault.
class EmptyRefError : public std::logic_error {
  public:
    explicit EmptyRefError(const std::string& what) : std::logic_error(what) {}
};

}  // namespace reef
