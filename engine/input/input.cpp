/*
 * Turns queued and polled input events into per-frame key and pointer state. BeginFrame clears the
 * one-frame flags, gathers pushed events and then the source's, drops invalid ones and hands the
 * rest to Apply in order. The held sets and the pointer position carry over between frames, so
 * Apply can tell a real change from a repeat.
 */
#include "engine/input/input.h"

#include "engine/time/time.h"

namespace reef {

void Input::BeginFrame() {
    m_keysDown.reset();
    m_keysUp.reset();
    m_buttonsDown.reset();
    m_buttonsUp.reset();
    m_wheel = 0.0f;
    m_resumed = false;
    const Vec2 before = m_pointer;
    const bool wasPresent = m_pointerPresent;

    m_frameEvents.clear();
    // The swap leaves m_pushed empty, so an event pushed while the source is being polled waits
    // for the next frame.
    m_frameEvents.swap(m_pushed);
    if (m_source) m_source->Poll(m_time.Frame(), m_frameEvents);
    // Broken events are dropped here, so that nothing after this step has to doubt them.
    std::erase_if(m_frameEvents, [](const InputEvent& e) { return !e.IsValid(); });
    for (const InputEvent& e : m_frameEvents) Apply(e);

    // The pointer's first appearance is not a movement.
    m_pointerDelta = wasPresent ? m_pointer - before : Vec2{};
}

// Needs a valid event, because the key and button values index the bitsets and test() throws when
// out of range.
void Input::Apply(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::KeyDown: {
            const auto i = static_cast<size_t>(e.key);
            // A repeated KeyDown for a held key changes nothing, so KeyPressed does not fire again
            // until the key has gone up.
            if (!m_keysHeld.test(i)) {
                m_keysHeld.set(i);
                m_keysDown.set(i);
            }
            break;
        }
        case InputEvent::Kind::KeyUp: {
            const auto i = static_cast<size_t>(e.key);
            if (m_keysHeld.test(i)) {
                m_keysHeld.reset(i);
                m_keysUp.set(i);
            }
            break;
        }
        case InputEvent::Kind::PointerMove:
            m_pointer = e.position;
            m_pointerPresent = true;
            break;
        case InputEvent::Kind::PointerDown: {
            m_pointer = e.position;
            m_pointerPresent = true;
            const auto b = static_cast<size_t>(e.button);
            if (!m_buttonsHeld.test(b)) {
                m_buttonsHeld.set(b);
                m_buttonsDown.set(b);
            }
            break;
        }
        case InputEvent::Kind::PointerUp: {
            m_pointer = e.position;
            m_pointerPresent = true;
            const auto b = static_cast<size_t>(e.button);
            if (m_buttonsHeld.test(b)) {
                m_buttonsHeld.reset(b);
                m_buttonsUp.set(b);
            }
            break;
        }
        case InputEvent::Kind::Wheel:
            m_wheel += e.wheel;
            break;
        case InputEvent::Kind::Resume:
            m_resumed = true;
            break;
    }
}

}  // namespace reef
