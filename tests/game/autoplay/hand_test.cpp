// The built-in player's hand: it glides at its speed and never jumps, holds a press for a few frames
// before it lets go, waits as told, and says each thing it does as the window's events would.
#include "game/autoplay/hand.h"

#include <gtest/gtest.h>

#include <vector>

namespace tidekeep::autoplay {
namespace {

using reef::InputEvent;
using reef::Vec2;

/// The hand's events frame by frame until it is idle (at most `limit` frames).
std::vector<std::vector<InputEvent>> Play(Hand& hand, int limit = 1000) {
    std::vector<std::vector<InputEvent>> frames;
    while (!hand.Idle() && static_cast<int>(frames.size()) < limit) {
        frames.emplace_back();
        hand.Tick(frames.back());
    }
    return frames;
}

TEST(Hand, ItGlidesAtItsSpeedAndArrivesExactly) {
    Hand hand({100, 100});
    hand.Do({HandStep::Move({600, 100})});
    const auto frames = Play(hand);
    ASSERT_EQ(frames.size(), 20u) << "500 pixels at 25 a frame";
    Vec2 at{100, 100};
    for (const auto& f : frames) {
        ASSERT_EQ(f.size(), 1u);
        EXPECT_EQ(f[0].kind, InputEvent::Kind::PointerMove);
        EXPECT_LE(Vec2::Distance(at, f[0].position), Hand::kPixelsPerFrame + 1e-3f);
        at = f[0].position;
    }
    EXPECT_EQ(at, Vec2(600, 100));
    EXPECT_EQ(hand.at(), Vec2(600, 100));

    // A slower glide when the step asks for one; never faster than the hand's own.
    hand.Do({HandStep::Move({600, 200}, 10.0f)});
    EXPECT_EQ(Play(hand).size(), 10u);
    hand.Do({HandStep::Move({600, 700}, 500.0f)});
    EXPECT_EQ(Play(hand).size(), 20u);
}

TEST(Hand, ATapPressesOnThePointAndHoldsTheButtonAFewFrames) {
    Hand hand({300, 300});
    hand.Do({HandStep::Move({300, 300}), HandStep::Wait(2), HandStep::Press(), HandStep::Release()});
    const auto frames = Play(hand);
    int down = -1, up = -1;
    for (size_t i = 0; i < frames.size(); ++i)
        for (const InputEvent& e : frames[i]) {
            if (e.kind == InputEvent::Kind::PointerDown) down = static_cast<int>(i);
            if (e.kind == InputEvent::Kind::PointerUp) up = static_cast<int>(i);
            EXPECT_EQ(e.position, Vec2(300, 300));
        }
    ASSERT_GE(down, 2) << "after the wait";
    EXPECT_GE(up - down, Hand::kPressFrames);
    EXPECT_FALSE(hand.held());
}

TEST(Hand, ADragHoldsTheButtonAllTheWayAndOneFrameHasOnePress) {
    Hand hand({0, 0});
    hand.Do({HandStep::Press(), HandStep::Release(), HandStep::Press(), HandStep::Move({100, 0}),
             HandStep::Release()});
    const auto frames = Play(hand);
    bool held = false;
    for (const auto& f : frames) {
        int buttons = 0;
        for (const InputEvent& e : f) {
            if (e.kind == InputEvent::Kind::PointerMove) {
                EXPECT_TRUE(held) << "the drag moves with the button held";
            }
            if (e.kind == InputEvent::Kind::PointerDown) {
                EXPECT_FALSE(held);
                held = true;
                ++buttons;
            }
            if (e.kind == InputEvent::Kind::PointerUp) {
                held = false;
                ++buttons;
            }
        }
        EXPECT_LE(buttons, 1) << "one press or release a frame";
    }
    EXPECT_FALSE(held);
    EXPECT_EQ(hand.at(), Vec2(100, 0));
}

}  // namespace
}  // namespace tidekeep::autoplay
