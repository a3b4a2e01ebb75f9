// Hand: the built-in player's one finger on the screen. It carries out a plan of steps (move to a point,
// press, release, wait) a frame at a time, as a person's hand would: it glides at a human speed, never
// jumps, holds a press for a few frames, and says each thing it does as an input event, the same events
// the window makes. It knows nothing of the game.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input_event.h"

namespace tidekeep::autoplay {

/// One step of what the hand does. Points are logical screen pixels (origin bottom-left).
struct HandStep {
    enum class Kind { MoveTo, Press, Release, Wait };
    Kind kind = Kind::Wait;
    reef::Vec2 to{};
    /// Wait: frames to wait. MoveTo: the speed cap in pixels per frame (0: the hand's own).
    float amount = 0.0f;

    static HandStep Move(reef::Vec2 to, float pixelsPerFrame = 0.0f) {
        return {Kind::MoveTo, to, pixelsPerFrame};
    }
    static HandStep Press() { return {Kind::Press, {}, 0.0f}; }
    static HandStep Release() { return {Kind::Release, {}, 0.0f}; }
    static HandStep Wait(int frames) { return {Kind::Wait, {}, static_cast<float>(frames)}; }
};

class Hand {
  public:
    /// How fast the hand glides across the screen: 1500 pixels a second at 60 frames a second (the
    /// screen's width in about 1.2 s).
    static constexpr float kPixelsPerFrame = 25.0f;
    /// The least a press is held: a quick tap lasts about 50 ms.
    static constexpr int kPressFrames = 3;

    /// A hand resting at `start` (not on the screen yet: its first event puts it there).
    explicit Hand(reef::Vec2 start = {900.0f, 450.0f}) : m_at(start) {}

    /// Replaces what is left to do with `steps`.
    void Do(std::vector<HandStep> steps);
    /// Nothing left to do.
    bool Idle() const { return m_steps.empty(); }
    /// One frame of the plan: appends this frame's events (none, a move, a press, a release) to `out`.
    void Tick(std::vector<reef::InputEvent>& out);

    reef::Vec2 at() const { return m_at; }
    bool held() const { return m_held; }

  private:
    std::deque<HandStep> m_steps;
    reef::Vec2 m_at;
    bool m_held = false;
    bool m_shown = false;
    int m_waited = 0;
    int m_heldFor = 0;
};

}  // namespace tidekeep::autoplay
