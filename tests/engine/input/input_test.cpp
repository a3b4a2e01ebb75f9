// Input state through the engine's frames: edges last exactly one frame, same-frame presses, the
// pointer, the wheel, pushed events, and the scripted source's timing.
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "engine/input/key.h"
#include "engine/input/scripted_input.h"
#include "tests/support/harness.h"

namespace reef {
namespace {

using testing::Harness;

// Joins a scripted source to a harness engine, so that a test lists events by frame, steps the
// engine and then asks Input for its state. The constructor body runs after both members exist, so
// the script is already built when its address is handed over. Tests can keep adding events after
// that, because the engine asks the script again as frames run.
class InputFrames : public ::testing::Test {
  protected:
    InputFrames() { h.engine().input().SetSource(&script); }
    Input& input() { return h.engine().input(); }

    Harness h;
    ScriptedInput script;
};

TEST_F(InputFrames, KeyEdgesAreTrueForExactlyOneFrame) {
    script.Add(2, InputEvent::KeyDown(Key::L));
    script.Add(5, InputEvent::KeyUp(Key::L));
    struct Expect {
        bool held, down, up;
    };
    // Row i describes frame i + 1, since the first step runs frame 1. Held spans frames 2 to 4,
    // while each edge is true in a single row.
    const Expect frames[] = {
        {false, false, false},  // 1
        {true, true, false},    // 2: went down
        {true, false, false},   // 3
        {true, false, false},   // 4
        {false, false, true},   // 5: went up
        {false, false, false},  // 6
    };
    for (size_t i = 0; i < std::size(frames); ++i) {
        h.Step();
        // If the frame counter and the table ever drift apart, this stops the test before the rows
        // are compared with the wrong frame.
        ASSERT_EQ(h.engine().time().Frame(), i + 1);
        EXPECT_EQ(input().KeyHeld(Key::L), frames[i].held) << "frame " << i + 1;
        EXPECT_EQ(input().KeyPressed(Key::L), frames[i].down) << "frame " << i + 1;
        EXPECT_EQ(input().KeyReleased(Key::L), frames[i].up) << "frame " << i + 1;
        EXPECT_FALSE(input().KeyHeld(Key::R)) << "other keys are untouched";
    }
}

// A tap shorter than a frame must not be lost. The edges are kept apart from the held state, which
// simply follows the last event.
TEST_F(InputFrames, DownAndUpInOneFrameCountAsBothAndLeaveTheKeyUp) {
    script.Add(1, InputEvent::KeyDown(Key::Space));
    script.Add(1, InputEvent::KeyUp(Key::Space));
    h.Step();
    EXPECT_TRUE(input().KeyPressed(Key::Space));
    EXPECT_TRUE(input().KeyReleased(Key::Space));
    EXPECT_FALSE(input().KeyHeld(Key::Space));
    h.Step();
    EXPECT_FALSE(input().KeyPressed(Key::Space));
    EXPECT_FALSE(input().KeyReleased(Key::Space));
}

// The key is held at the end of both frame 2 and frame 3, so comparing held states between frames
// would miss this. Both edges have to come from the events themselves.
TEST_F(InputFrames, UpThenDownInOneFrameKeepsTheKeyHeld) {
    script.Add(1, InputEvent::KeyDown(Key::A));
    script.Add(3, InputEvent::KeyUp(Key::A));
    script.Add(3, InputEvent::KeyDown(Key::A));
    h.Step(3);
    EXPECT_TRUE(input().KeyReleased(Key::A));
    EXPECT_TRUE(input().KeyPressed(Key::A));
    EXPECT_TRUE(input().KeyHeld(Key::A));
}

// A press needs a change from up to down. The key is already down from frame 1, so the second
// event leaves no edge.
TEST_F(InputFrames, ARepeatedDownWhileHeldIsNotANewPress) {
    script.Add(1, InputEvent::KeyDown(Key::W));
    script.Add(2, InputEvent::KeyDown(Key::W));  // key repeat from a window system
    h.Step(2);
    EXPECT_TRUE(input().KeyHeld(Key::W));
    EXPECT_FALSE(input().KeyPressed(Key::W));
}

TEST_F(InputFrames, PointerButtonsPositionAndDelta) {
    script.Add(1, InputEvent::PointerMove({100, 100}));
    script.Add(2, InputEvent::PointerDown({110, 105}));
    script.Add(3, InputEvent::PointerMove({130, 90}));
    script.Add(3, InputEvent::PointerMove({150, 80}));
    script.Add(4, InputEvent::PointerUp({150, 80}));
    script.Add(4, InputEvent::PointerDown({150, 80}, 1));

    h.Step();
    EXPECT_TRUE(input().pointerPresent());
    EXPECT_EQ(input().pointerPosition(), Vec2(100, 100));
    EXPECT_EQ(input().pointerDelta(), Vec2(0, 0)) << "the first appearance is not a movement";
    EXPECT_FALSE(input().PointerHeld());

    h.Step();
    EXPECT_TRUE(input().PointerPressed());
    EXPECT_TRUE(input().PointerHeld());
    // A button event carries a position and moves the pointer as well: from (100, 100) to (110,
    // 105) gives (10, 5).
    EXPECT_EQ(input().pointerDelta(), Vec2(10, 5));

    h.Step();
    EXPECT_FALSE(input().PointerPressed());
    EXPECT_TRUE(input().PointerHeld());
    EXPECT_EQ(input().pointerPosition(), Vec2(150, 80));
    // Measured from where the last frame ended, (110, 105), to the final (150, 80). The stop at
    // (130, 90) does not show in the result.
    EXPECT_EQ(input().pointerDelta(), Vec2(40, -25)) << "the whole frame's movement";

    h.Step();
    EXPECT_TRUE(input().PointerReleased());
    EXPECT_FALSE(input().PointerHeld());
    // Button 0 goes up and button 1 goes down in the same frame, so each button needs its own held
    // state and edges.
    EXPECT_TRUE(input().PointerPressed(1));
    EXPECT_TRUE(input().PointerHeld(1));
    EXPECT_FALSE(input().PointerReleased(1));
    EXPECT_FALSE(input().PointerHeld(7)) << "a button out of range is never held";
    // Both events of this frame repeat the old position, so buttons can change without any
    // movement.
    EXPECT_EQ(input().pointerDelta(), Vec2(0, 0));

    h.Step();
    EXPECT_FALSE(input().PointerReleased());
    EXPECT_FALSE(input().PointerPressed(1));
}

// The turns 1 and 0.5 add up to 1.5. The sum starts again from zero with the next frame, so code
// that reads it must do so in the same frame.
TEST_F(InputFrames, WheelTurnsAddUpWithinAFrameAndLastOneFrame) {
    script.Add(1, InputEvent::Wheel(1));
    script.Add(1, InputEvent::Wheel(0.5f));
    h.Step();
    EXPECT_FLOAT_EQ(input().wheelDelta(), 1.5f);
    h.Step();
    EXPECT_EQ(input().wheelDelta(), 0.0f);
}

TEST_F(InputFrames, AResumeLastsOneFrameAndTouchesNoKeyNorThePointer) {
    script.Add(2, InputEvent::Resume());
    h.Step();
    EXPECT_FALSE(input().Resumed());
    h.Step();
    EXPECT_TRUE(input().Resumed());
    EXPECT_FALSE(input().pointerPresent()) << "coming back is not a pointer event";
    h.Step();
    EXPECT_FALSE(input().Resumed());
}

// Pushed events wait until a frame begins and are then applied ahead of the source's. The script's
// move to (5, 5) therefore comes last and wins over the pushed (1, 1).
TEST_F(InputFrames, PushedEventsApplyAtTheNextFrameBeforeTheSource) {
    script.Add(1, InputEvent::PointerMove({5, 5}));
    input().Push(InputEvent::PointerMove({1, 1}));
    input().Push(InputEvent::KeyDown(Key::R));
    EXPECT_FALSE(input().KeyHeld(Key::R)) << "not before the frame begins";
    h.Step();
    EXPECT_TRUE(input().KeyPressed(Key::R));
    EXPECT_EQ(input().pointerPosition(), Vec2(5, 5));
    // The list holds the two pushed events first and then the scripted one.
    ASSERT_EQ(input().frameEvents().size(), 3u);
    EXPECT_EQ(input().frameEvents()[0], InputEvent::PointerMove({1, 1}));
    h.Step();
    EXPECT_FALSE(input().KeyPressed(Key::R));
    EXPECT_TRUE(input().frameEvents().empty());
}

// A missing key, a button out of range and a coordinate that is not a number are each refused
// before they reach the frame's event list. The refused pointer events must not make the pointer
// present either.
TEST_F(InputFrames, BrokenEventsAreDropped) {
    input().Push(InputEvent::KeyDown(Key::None));
    input().Push(InputEvent::PointerDown({1, 1}, 9));
    input().Push(InputEvent::PointerMove({std::nanf(""), 0}));
    h.Step();
    EXPECT_TRUE(input().frameEvents().empty());
    EXPECT_FALSE(input().pointerPresent());
}

TEST(ScriptedInput, HandsOutEachEventOnceInFrameOrderAndLateOnesAtTheNextPoll) {
    ScriptedInput script;
    script.Add(3, InputEvent::KeyDown(Key::B));
    script.Add(1, InputEvent::KeyDown(Key::A));
    script.Add(3, InputEvent::KeyUp(Key::B));
    EXPECT_EQ(script.lastFrame(), 3u);
    std::vector<InputEvent> out;
    script.Poll(1, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].key, Key::A);
    out.clear();
    script.Poll(2, out);
    EXPECT_TRUE(out.empty());
    script.Add(2, InputEvent::KeyDown(Key::C));  // its frame has passed
    // The event for frame 2 was added after that frame had been polled. It is handed out now,
    // ahead of the two for frame 3, because order goes by frame first and by time of adding
    // second.
    script.Poll(3, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0], InputEvent::KeyDown(Key::C));
    EXPECT_EQ(out[1], InputEvent::KeyDown(Key::B));
    EXPECT_EQ(out[2], InputEvent::KeyUp(Key::B)) << "same-frame events keep the order they were added in";
    EXPECT_EQ(script.pending(), 0u);
    // Emptied by hand between polls, so that what it holds afterwards comes from the next poll
    // alone.
    out.clear();
    script.Poll(4, out);
    EXPECT_TRUE(out.empty());
}

TEST(ScriptedInput, ABadLogAddsNothing) {
    ScriptedInput script;
    // The first line is good, yet nothing from it may be queued: a log is loaded whole or not at
    // all.
    const auto errors = script.LoadLog("1 key A down\n2 key Q sideways\n");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].line, 2);
    EXPECT_EQ(script.pending(), 0u);
    // A refused log leaves the script usable, and a good one can be loaded into the same object.
    EXPECT_TRUE(script.LoadLog("1 key A down\n2 key A up\n").empty());
    EXPECT_EQ(script.pending(), 2u);
}

TEST(KeyNames, EveryKeyHasAUniqueNameThatReadsBack) {
    // Starts at 1, so the value 0 is not asked for a name.
    for (int i = 1; i < kKeyCount; ++i) {
        const Key key = static_cast<Key>(i);
        const std::string_view name = KeyName(key);
        ASSERT_FALSE(name.empty()) << i;
        // Reading back also proves the names unique: if two keys shared a name, it could give only
        // one of them, and the other would fail here.
        EXPECT_EQ(KeyFromName(name), key) << name;
    }
    EXPECT_EQ(KeyFromName("escape"), Key::Escape);
    EXPECT_EQ(KeyName(Key::Digit3), "3");
    EXPECT_FALSE(KeyFromName(""));
    // A name must match as a whole, so a word that merely starts with Space is refused.
    EXPECT_FALSE(KeyFromName("Spacebar"));
}

}  // namespace
}  // namespace reef
