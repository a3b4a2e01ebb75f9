/*
 * Turns SDL events into engine events and queues them until Poll hands them over. Mouse and finger
 * events both end in Pointer, which keeps one position and one set of held buttons for the two.
 * The sets of held keys and buttons let only changes through: a down for something already held,
 * or an up for something not held, adds nothing to the queue. ReleaseAll reads the same sets to
 * make the ups that are still owed.
 */
#include "platform/sdl/sdl_input.h"

namespace reef::platform {

// The offsets rely on Key listing A to Z, Digit0 to Digit9 and F1 to F12 in unbroken runs: SDLK_c
// is SDLK_a + 2 and so becomes Key::A + 2. Labels are tried before positions, so on a layout that
// moves the letters the key follows what is printed on it.
Key KeyFromSdl(SDL_Keycode sym, SDL_Scancode scancode) {
    if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (sym - SDLK_0));
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (scancode - SDL_SCANCODE_F1));
    switch (scancode) {
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Return;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return Key::Escape;  // Android's back button
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_DELETE:
            return Key::Delete;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightCtrl;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        default:
            break;
    }
    // Keys that type a letter or digit on this layout, found by position (a keypad digit, say).
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (scancode - SDL_SCANCODE_A));
    return Key::None;
}

// Queues a pointer event if it changes something. A button must lie in 0 to kPointerButtonCount -
// 1, since the bitset's test throws outside its range. A dropped down or up returns early and
// leaves the remembered position as it was.
void SdlInput::Pointer(InputEvent::Kind kind, Vec2 at, int button) {
    const auto b = static_cast<size_t>(button);
    switch (kind) {
        case InputEvent::Kind::PointerMove:
            // Until a first event is accepted m_pointer is only a default, so a first move that
            // happens to equal it must still be reported.
            if (at != m_pointer || !m_pointerSeen) Push(InputEvent::PointerMove(at));
            break;
        case InputEvent::Kind::PointerDown:
            if (m_buttonsHeld.test(b)) return;
            m_buttonsHeld.set(b);
            Push(InputEvent::PointerDown(at, button));
            break;
        case InputEvent::Kind::PointerUp:
            if (!m_buttonsHeld.test(b)) return;
            m_buttonsHeld.reset(b);
            Push(InputEvent::PointerUp(at, button));
            break;
        default:
            return;
    }
    m_pointer = at;
    m_pointerSeen = true;
}

bool SdlInput::Handle(const SDL_Event& e, const Letterbox& box) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return true;
            const Key k = KeyFromSdl(e.key.keysym.sym, e.key.keysym.scancode);
            // A key the engine does not know still counts as input, so the caller gets true
            // although nothing is queued.
            if (k == Key::None) return true;
            const auto i = static_cast<size_t>(k);
            if (e.type == SDL_KEYDOWN && !m_keysHeld.test(i)) {
                m_keysHeld.set(i);
                Push(InputEvent::KeyDown(k));
            } else if (e.type == SDL_KEYUP && m_keysHeld.test(i)) {
                m_keysHeld.reset(i);
                Push(InputEvent::KeyUp(k));
            }
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;  // the finger events carry it
            Pointer(InputEvent::Kind::PointerMove,
                    box.ToLogical(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), 0);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            int button = -1;
            if (e.button.button == SDL_BUTTON_LEFT) button = 0;
            if (e.button.button == SDL_BUTTON_RIGHT) button = 1;
            if (e.button.button == SDL_BUTTON_MIDDLE) button = 2;
            if (button < 0) return true;
            Pointer(
                e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp,
                box.ToLogical(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), button);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            float notches = e.wheel.preciseY;
            // A flipped wheel reports the opposite sign; turning it back makes a preciseY of -1.5
            // into 1.5 notches, so the game sees one direction for both settings.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            if (notches != 0.0f) Push(InputEvent::Wheel(notches));
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The first finger down owns the pointer until it lifts. If a second finger lands
            // meanwhile and the first then lifts, the second stays ignored: m_finger is empty by
            // then, and only a new down can claim it.
            if (e.type == SDL_FINGERDOWN && !m_finger) m_finger = e.tfinger.fingerId;
            if (!m_finger || *m_finger != e.tfinger.fingerId) return true;
            // Finger positions are fractions of the window.
            const Vec2 at = box.ToLogical(e.tfinger.x * static_cast<float>(box.outputWidth),
                                          e.tfinger.y * static_cast<float>(box.outputHeight));
            if (e.type == SDL_FINGERDOWN) Pointer(InputEvent::Kind::PointerDown, at, 0);
            if (e.type == SDL_FINGERMOTION) Pointer(InputEvent::Kind::PointerMove, at, 0);
            if (e.type == SDL_FINGERUP) {
                Pointer(InputEvent::Kind::PointerUp, at, 0);
                m_finger.reset();
            }
            return true;
        }
        default:
            return false;
    }
}

// The ups join the queue like other events, so calling DropPending afterwards would lose them and
// leave the game with keys held. Buttons are released at the last known pointer position.
void SdlInput::ReleaseAll() {
    for (int i = 0; i < kKeyCount; ++i)
        if (m_keysHeld.test(static_cast<size_t>(i))) Push(InputEvent::KeyUp(static_cast<Key>(i)));
    for (int b = 0; b < kPointerButtonCount; ++b)
        if (m_buttonsHeld.test(static_cast<size_t>(b))) Push(InputEvent::PointerUp(m_pointer, b));
    // With the sets cleared, a real up that does arrive later finds nothing held and is dropped,
    // so the game never gets two ups for one down.
    m_keysHeld.reset();
    m_buttonsHeld.reset();
    m_finger.reset();
}

void SdlInput::Poll(uint64_t frame, std::vector<InputEvent>& out) {
    (void)frame;
    // Appends in order of arrival and leaves what out already holds; clearing the queue then makes
    // sure that each event is delivered once.
    out.insert(out.end(), m_pending.begin(), m_pending.end());
    m_pending.clear();
}

}  // namespace reef::platform
