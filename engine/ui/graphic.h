// reef::Graphic: the base of what the UI draws (images and texts). It has a colour, a tint that
// buttons and other controls set for their states (drawn colour = color x tint), and a takesPointer
// flag: only raycast targets take the pointer. A Graphic needs a RectTransform on its object and adds
// one when it is created without.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace reef {

class RectTransform;

/// A graphic's takesPointer: reads and is assigned like a bool. Every change of any graphic's flag is
/// counted, so that the UI sees that its kept pointer targets may be out of date without looking at
/// every graphic.
class PointerFlag {
  public:
    PointerFlag(bool on) : m_on(on) {}  // NOLINT: implicit, reads like a bool
    PointerFlag(const PointerFlag&) = default;
    PointerFlag& operator=(bool on) {
        if (on != m_on) {
            m_on = on;
            s_changes.fetch_add(1, std::memory_order_relaxed);
        }
        return *this;
    }
    PointerFlag& operator=(const PointerFlag& other) { return *this = static_cast<bool>(other); }
    operator bool() const { return m_on; }  // NOLINT: implicit, reads like a bool
    /// How many times a flag of any graphic has changed so far.
    static uint64_t changes() { return s_changes.load(std::memory_order_relaxed); }

  private:
    bool m_on;
    // Shared by every engine in the process, so atomic: engines on other threads (tests) may count too,
    // which can only make a list be made again early.
    static inline std::atomic<uint64_t> s_changes = 0;
};

class Graphic : public Component {
  public:
    /// The graphic's own colour; its alpha fades it.
    Color color = Color::White();
    /// Multiplied into the colour by controls (hover, pressed, disabled); white leaves it alone.
    Color tint = Color::White();
    /// Takes the pointer: the UI's raycast finds it, and it hides what is below it from the pointer.
    PointerFlag takesPointer = true;

    /// The colour to draw with: color times tint, channel by channel.
    Color drawColor() const {
        return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    }
    /// The object's RectTransform (null only if a subclass skipped Graphic::OnCreate).
    RectTransform* rectTransform() const;

    /// Adds the RectTransform when the object has none. Subclasses that override it call this first.
    void OnCreate() override;

  protected:
    Graphic() = default;
    /// A graphic that takes the pointer from the start or not (a label does not).
    explicit Graphic(bool takesPointerAtFirst) : takesPointer(takesPointerAtFirst) {}
};

}  // namespace reef
