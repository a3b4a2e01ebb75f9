// The window's input as the engine sees it: mouse and touch in logical pixels through the letterbox
// (origin bottom-left, y up), the first finger as the pointer, keys through reef::Key, no repeats,
// and everything held let go when the window loses focus.
#include "platform/sdl/sdl_input.h"

#include <gtest/gtest.h>

#include <ostream>

#include <vector>

namespace reef::platform {
namespace {

// x and y are window pixels as SDL reports them, from the top left with y down. `which` is the
// mouse id: 0 stands for a real mouse here, and SDL_TOUCH_MOUSEID marks a motion SDL made from a
// touch.
SDL_Event Motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// Only the event type tells down from up; button.state stays zero in both cases, so these tests
// rely on the type being what is read.
SDL_Event Button(bool down, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// `sym` is the key by its label in the current layout, `sc` its physical place on the keyboard. A
// non-zero `repeat` marks a key-down the system generates while the key is held.
SDL_Event KeyEvent(bool down, SDL_Keycode sym, SDL_Scancode sc, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = sc;
    e.key.repeat = repeat;
    return e;
}

// Unlike the mouse, a finger's x and y are fractions of the window from 0 to 1, y down, so they
// must be scaled by the window size before the letterbox applies.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Polling also empties the queue, so a second call returns only what was handled since the first.
std::vector<InputEvent> Drain(SdlInput& input) {
    std::vector<InputEvent> out;
    input.Poll(1, out);
    return out;
}

// A 900 x 900 window: the logical screen at half size, with bars of 225 above and below.
const Letterbox kBox = Letterbox::Fit(900, 900);

// With kBox a window point (x, y) becomes (2x, 2(675 - y)): row 675 is the bottom of the view and
// row 225 its top. So (450, 450) gives (900, 450), and (900, 225) gives (1800, 900).
TEST(SdlInput, MouseMapsThroughTheLetterboxWithYUp) {
    SdlInput input;
    input.Handle(Motion(450, 450), kBox);
    input.Handle(Button(true, SDL_BUTTON_LEFT, 0, 675), kBox);
    input.Handle(Button(false, SDL_BUTTON_LEFT, 900, 225), kBox);
    const std::vector<InputEvent> events = Drain(input);
    // The size is asserted, not just expected, because the indexing below would run past the end
    // of a shorter list.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], InputEvent::PointerMove({900, 450}));
    EXPECT_EQ(events[1], InputEvent::PointerDown({0, 0}, 0));
    EXPECT_EQ(events[2], InputEvent::PointerUp({1800, 900}, 0));
    EXPECT_EQ(input.pending(), 0u);
}

// SDL counts left 1, middle 2, right 3, while the engine wants right 1 and middle 2. Subtracting
// one from SDL's number would swap the two.
TEST(SdlInput, ButtonsAreNumberedPrimaryRightMiddle) {
    SdlInput input;
    input.Handle(Button(true, SDL_BUTTON_RIGHT, 450, 450), kBox);
    input.Handle(Button(true, SDL_BUTTON_MIDDLE, 450, 450), kBox);
    input.Handle(Button(true, SDL_BUTTON_X1, 450, 450), kBox);  // not tracked
    const std::vector<InputEvent> events = Drain(input);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].button, 1);
    EXPECT_EQ(events[1].button, 2);
}

// Five events go in and three come out: the repeat is dropped, and so is the space key's up, which
// takes a record of the keys that are down.
TEST(SdlInput, KeysMapToEngineKeysWithoutRepeats) {
    SdlInput input;
    input.Handle(KeyEvent(true, SDLK_l, SDL_SCANCODE_L), kBox);
    input.Handle(KeyEvent(true, SDLK_l, SDL_SCANCODE_L, 1), kBox);  // held down: the system repeats
    input.Handle(KeyEvent(false, SDLK_l, SDL_SCANCODE_L), kBox);
    input.Handle(KeyEvent(false, SDLK_SPACE, SDL_SCANCODE_SPACE), kBox);  // an up with no down
    input.Handle(KeyEvent(true, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE), kBox);
    const std::vector<InputEvent> events = Drain(input);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], InputEvent::KeyDown(Key::L));
    EXPECT_EQ(events[1], InputEvent::KeyUp(Key::L));
    EXPECT_EQ(events[2], InputEvent::KeyDown(Key::Escape));
}

struct KeyCase {
    SDL_Keycode sym;
    SDL_Scancode scancode;
    Key key;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in KeyCase's namespace;
// without it a failing case would print as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << SDL_GetKeyName(c.sym) << " -> " << KeyName(c.key);
}

class SdlKeys : public ::testing::TestWithParam<KeyCase> {};

// Calls the translation directly, with no SdlInput, so a failure here points at the key table and
// not at the tracking of held keys.
TEST_P(SdlKeys, MapToTheEngineKey) {
    EXPECT_EQ(KeyFromSdl(GetParam().sym, GetParam().scancode), GetParam().key);
}

// Where label and position disagree the label wins: SDLK_a at the Q position gives A. Two SDL keys
// may share one engine key, as both Enter keys do, and a key with no counterpart gives Key::None.
INSTANTIATE_TEST_SUITE_P(Table, SdlKeys,
                         ::testing::Values(KeyCase{SDLK_a, SDL_SCANCODE_A, Key::A},
                                           KeyCase{SDLK_z, SDL_SCANCODE_Z, Key::Z},
                                           KeyCase{SDLK_a, SDL_SCANCODE_Q, Key::A},  // AZERTY: by the label
                                           KeyCase{SDLK_0, SDL_SCANCODE_0, Key::Digit0},
                                           KeyCase{SDLK_9, SDL_SCANCODE_9, Key::Digit9},
                                           KeyCase{SDLK_F12, SDL_SCANCODE_F12, Key::F12},
                                           KeyCase{SDLK_RETURN, SDL_SCANCODE_RETURN, Key::Return},
                                           KeyCase{SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, Key::Return},
                                           KeyCase{SDLK_AC_BACK, SDL_SCANCODE_AC_BACK, Key::Escape},
                                           KeyCase{SDLK_LEFT, SDL_SCANCODE_LEFT, Key::Left},
                                           KeyCase{SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, Key::RightShift},
                                           KeyCase{SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, Key::None}));

// Finger 7 touches first and owns the pointer until it lifts. Its (1.0, 0.25) is window point
// (900, 225), hence logical (1800, 900). Finger 8's up comes after finger 7 has gone and must
// still produce nothing.
TEST(SdlInput, FirstFingerIsThePointerAndOthersAreIgnored) {
    SdlInput input;
    input.Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), kBox);
    input.Handle(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f), kBox);  // a second finger
    input.Handle(Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f), kBox);
    input.Handle(Finger(SDL_FINGERMOTION, 7, 1.0f, 0.25f), kBox);
    input.Handle(Finger(SDL_FINGERUP, 7, 1.0f, 0.25f), kBox);
    input.Handle(Finger(SDL_FINGERUP, 8, 0.2f, 0.2f), kBox);
    // The mouse events SDL makes from touches are not counted twice.
    input.Handle(Button(true, SDL_BUTTON_LEFT, 450, 450, SDL_TOUCH_MOUSEID), kBox);
    input.Handle(Motion(100, 100, SDL_TOUCH_MOUSEID), kBox);
    const std::vector<InputEvent> events = Drain(input);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], InputEvent::PointerDown({900, 450}, 0));
    EXPECT_EQ(events[1], InputEvent::PointerMove({1800, 900}));
    EXPECT_EQ(events[2], InputEvent::PointerUp({1800, 900}, 0));
    // Once the first finger is up, the next one to touch drives the pointer.
    input.Handle(Finger(SDL_FINGERDOWN, 9, 0.0f, 0.75f), kBox);
    const std::vector<InputEvent> next = Drain(input);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0], InputEvent::PointerDown({0, 0}, 0));
}

// ReleaseAll is given no position, so the pointer-up has to use the last one known, (900, 450).
TEST(SdlInput, ReleaseAllLetsGoOfWhatIsHeld) {
    SdlInput input;
    input.Handle(KeyEvent(true, SDLK_d, SDL_SCANCODE_D), kBox);
    input.Handle(Button(true, SDL_BUTTON_LEFT, 450, 450), kBox);
    // Throws away the two down events, leaving only the releases to be counted below.
    Drain(input);
    input.ReleaseAll();
    const std::vector<InputEvent> events = Drain(input);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], InputEvent::KeyUp(Key::D));
    EXPECT_EQ(events[1], InputEvent::PointerUp({900, 450}, 0));
    // Nothing is held any more: the real key-up that may follow later is not sent twice.
    input.Handle(KeyEvent(false, SDLK_d, SDL_SCANCODE_D), kBox);
    EXPECT_EQ(input.pending(), 0u);
}

// Only preciseY is set and the whole-notch field stays 0, so the 1.5 can come from nowhere else.
TEST(SdlInput, WheelTurnsInNotchesAndRespectsFlippedDirection) {
    SdlInput input;
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = 1.5f;
    input.Handle(e, kBox);
    // The event is reused with preciseY still 1.5; the flipped direction alone turns the result
    // into -1.5.
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    input.Handle(e, kBox);
    const std::vector<InputEvent> events = Drain(input);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], InputEvent::Wheel(1.5f));
    EXPECT_EQ(events[1], InputEvent::Wheel(-1.5f));
}

}  // namespace
}  // namespace reef::platform
