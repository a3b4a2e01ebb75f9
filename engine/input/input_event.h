// reef::InputEvent: one thing the player did (a key went down or up, the pointer moved, a pointer
// button went down or up, the wheel turned) or that happened to the program (it came back after the
// platform held it: the window had lost focus, the app had gone to the background), as a plain record.
// Backends, scripts and the input log all speak in these. Positions are in logical screen pixels (see
// screen.h).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/key.h"

namespace reef {

/// Pointer buttons the engine tracks: 0 primary (left mouse button, first touch), 1 right, 2 middle.
inline constexpr int kPointerButtonCount = 3;

struct InputEvent {
    enum class Kind { KeyDown, KeyUp, PointerMove, PointerDown, PointerUp, Wheel, Resume };

    Kind kind = Kind::PointerMove;
    /// The key of KeyDown and KeyUp.
    Key key = Key::None;
    /// Where the pointer is, for the pointer kinds; logical screen pixels.
    Vec2 position{};
    /// The button of PointerDown and PointerUp, 0 to kPointerButtonCount - 1.
    int button = 0;
    /// Wheel turn in notches; positive turns away from the player (scrolls up).
    float wheel = 0.0f;

    /// A key going down.
    static InputEvent KeyDown(Key k) { return {Kind::KeyDown, k, {}, 0, 0.0f}; }
    /// A key going up.
    static InputEvent KeyUp(Key k) { return {Kind::KeyUp, k, {}, 0, 0.0f}; }
    /// The pointer moving to `at`.
    static InputEvent PointerMove(Vec2 at) { return {Kind::PointerMove, Key::None, at, 0, 0.0f}; }
    /// Pointer button `b` going down at `at`.
    static InputEvent PointerDown(Vec2 at, int b = 0) { return {Kind::PointerDown, Key::None, at, b, 0.0f}; }
    /// Pointer button `b` going up at `at`.
    static InputEvent PointerUp(Vec2 at, int b = 0) { return {Kind::PointerUp, Key::None, at, b, 0.0f}; }
    /// The wheel turning by `notches`.
    static InputEvent Wheel(float notches) { return {Kind::Wheel, Key::None, {}, 0, notches}; }
    /// The program comes back after the platform held it (no ticks ran meanwhile).
    static InputEvent Resume() { return {Kind::Resume, Key::None, {}, 0, 0.0f}; }

    /// A key kind with a real key, a pointer button in range, finite numbers: what Input applies and
    /// the log can hold.
    bool IsValid() const;

    bool operator==(const InputEvent&) const = default;
};

/// Where input comes from: the platform's window, a script, a recorded log.
class InputSource {
  public:
    virtual ~InputSource() = default;
    /// Appends the events that apply in frame `frame` (Time::Frame() of the tick, 1 for the first) to
    /// `out`, in the order they happened. Called once per tick by Input::BeginFrame.
    virtual void Poll(uint64_t frame, std::vector<InputEvent>& out) = 0;
};

}  // namespace reef
