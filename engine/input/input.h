// reef::Input: the keys and the primary pointer for this frame (frame step 1). Events come from an
// InputSource (the platform's window, a script, a log) and from Push; BeginFrame turns the frame's
// events into state that game code reads all frame long:
//
//     if (engine().input().KeyPressed(reef::Key::R)) engine().ReloadScene();
//
// "Down" and "up" are true for exactly one frame. A key (or button) that goes down and up within one
// frame reads as both down and up in that frame and as not held. The first touch of a touch screen
// drives the pointer: the platform turns touches into pointer events.
#pragma once

#include <bitset>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input_event.h"
#include "engine/input/key.h"

namespace reef {

class Time;

class Input {
  public:
    /// The engine's input, made by the engine; no source until SetSource. `time` gives the frame
    /// number that sources are polled with and must outlive the input.
    explicit Input(const Time& time) : m_time(time) {}

    /// Takes events from `source` from the next BeginFrame on (null: none). The source is not owned
    /// and must outlive its use here.
    void SetSource(InputSource* source) { m_source = source; }
    /// The current source, or null.
    InputSource* source() const { return m_source; }
    /// Queues `event` to apply at the next BeginFrame, before the source's events of that frame. Pushed
    /// events do not pass through the source, so a recorder wrapping the source does not log them.
    void Push(const InputEvent& event) { m_pushed.push_back(event); }

    /// Frame step 1: polls the source with the current frame number and applies that frame's events.
    void BeginFrame();

    // --- keys -----------------------------------------------------------------------------------
    /// The key is held at the end of this frame's events.
    bool KeyHeld(Key key) const { return Test(m_keysHeld, key); }
    /// The key went down this frame.
    bool KeyPressed(Key key) const { return Test(m_keysDown, key); }
    /// The key went up this frame.
    bool KeyReleased(Key key) const { return Test(m_keysUp, key); }

    // --- pointer ----------------------------------------------------------------------------------
    /// Where the pointer is, in logical screen pixels (origin bottom-left, y up).
    Vec2 pointerPosition() const { return m_pointer; }
    /// How far the pointer moved this frame, in logical screen pixels.
    Vec2 pointerDelta() const { return m_pointerDelta; }
    /// Wheel turn this frame in notches; positive scrolls up.
    float wheelDelta() const { return m_wheel; }
    /// A pointer event has ever arrived: before that the pointer is nowhere and hovers nothing.
    bool pointerPresent() const { return m_pointerPresent; }
    /// Button `button` (0 primary, 1 right, 2 middle) is held.
    bool PointerHeld(int button = 0) const { return TestButton(m_buttonsHeld, button); }
    /// Button `button` went down this frame.
    bool PointerPressed(int button = 0) const { return TestButton(m_buttonsDown, button); }
    /// Button `button` went up this frame.
    bool PointerReleased(int button = 0) const { return TestButton(m_buttonsUp, button); }

    // --- the program -----------------------------------------------------------------------------
    /// The program came back this frame after the platform held it (the window had lost focus or the
    /// app had been in the background); the game may show its pause.
    bool Resumed() const { return m_resumed; }

    /// This frame's events in the order they were applied (the UI routes the pointer through them).
    const std::vector<InputEvent>& frameEvents() const { return m_frameEvents; }

  private:
    using KeySet = std::bitset<kKeyCount>;
    using ButtonSet = std::bitset<kPointerButtonCount>;

    static bool Test(const KeySet& set, Key key) {
        const auto i = static_cast<size_t>(key);
        return i < set.size() && set.test(i);
    }
    static bool TestButton(const ButtonSet& set, int button) {
        return button >= 0 && button < kPointerButtonCount && set.test(static_cast<size_t>(button));
    }
    void Apply(const InputEvent& event);

    const Time& m_time;
    InputSource* m_source = nullptr;
    std::vector<InputEvent> m_pushed;
    std::vector<InputEvent> m_frameEvents;
    KeySet m_keysHeld, m_keysDown, m_keysUp;
    ButtonSet m_buttonsHeld, m_buttonsDown, m_buttonsUp;
    Vec2 m_pointer{};
    Vec2 m_pointerDelta{};
    float m_wheel = 0.0f;
    bool m_pointerPresent = false;
    bool m_resumed = false;
};

}  // namespace reef
