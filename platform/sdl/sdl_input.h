// reef::platform::SdlInput: the window's input as an engine InputSource. SDL events (keys, mouse,
// wheel, touch) become InputEvents in logical screen pixels (origin bottom-left, y up) through the
// letterbox; the first finger on a touch screen is the pointer and other fingers are ignored. Events
// wait here until the engine's next tick polls them. Runs on the main thread.
#pragma once

#include <SDL.h>

#include <bitset>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/input/input_event.h"
#include "engine/input/key.h"
#include "platform/sdl/letterbox.h"

namespace reef::platform {

/// The engine key for an SDL key (letters and digits by their label, the rest by position); None for
/// keys the engine does not know.
Key KeyFromSdl(SDL_Keycode sym, SDL_Scancode scancode);

class SdlInput final : public InputSource {
  public:
    /// Turns one SDL event into engine events. `pointerBox` maps window points (the coordinates of
    /// mouse events) onto the logical screen. Returns true if the event was input.
    bool Handle(const SDL_Event& event, const Letterbox& pointerBox);
    /// Lets go of every held key and button (the window lost focus: their "up" will never come).
    void ReleaseAll();
    /// Drops events that wait for a tick (the game was paused).
    void DropPending() { m_pending.clear(); }
    /// Says to the game, at its next tick, that it comes back after a pause of the platform.
    void NoteResumed() { Push(InputEvent::Resume()); }

    /// Hands out the events gathered since the last poll.
    void Poll(uint64_t frame, std::vector<InputEvent>& out) override;
    /// Events waiting for the next poll.
    size_t pending() const { return m_pending.size(); }

  private:
    void Push(const InputEvent& e) { m_pending.push_back(e); }
    void Pointer(InputEvent::Kind kind, Vec2 at, int button);

    std::vector<InputEvent> m_pending;
    std::bitset<kKeyCount> m_keysHeld;
    std::bitset<kPointerButtonCount> m_buttonsHeld;
    Vec2 m_pointer{};
    bool m_pointerSeen = false;
    std::optional<SDL_FingerID> m_finger;  // the finger that drives the pointer
};

}  // namespace reef::platform
