/*
 * Turns a queue of hand steps into pointer events, one Tick per frame. Do replaces whatever is
 * queued; Tick works from the front and lets finished steps run into the next until a limit ends
 * the frame. Position and held state outlast a plan, so the next one starts where the last left
 * off.
 */
#include "game/autoplay/hand.h"

#include <algorithm>

namespace tidekeep::autoplay {

void Hand::Do(std::vector<HandStep> steps) {
    m_steps.assign(steps.begin(), steps.end());
    // A wait cut short by this new plan must not shorten the plan's own first wait.
    m_waited = 0;
}

void Hand::Tick(std::vector<reef::InputEvent>& out) {
    if (m_held) ++m_heldFor;
    // Steps that take no time run on into the next one in the same frame, but a frame holds at most one
    // move and one press or release, as a hand does.
    bool moved = false, pressedOrReleased = false;
    while (!m_steps.empty()) {
        HandStep& step = m_steps.front();
        switch (step.kind) {
            case HandStep::Kind::MoveTo: {
                if (moved) return;
                const float cap =
                    step.amount > 0.0f ? std::min(step.amount, kPixelsPerFrame) : kPixelsPerFrame;
                const reef::Vec2 d = step.to - m_at;
                const float length = d.Length();
                // With a cap of 10 and 40 to go, d is scaled by a quarter; within the cap the
                // exact target is taken, so the equality test below can end the step.
                m_at = length <= cap ? step.to : m_at + d * (cap / length);
                if (length > 0.0f || !m_shown) out.push_back(reef::InputEvent::PointerMove(m_at));
                m_shown = true;
                moved = true;
                if (m_at == step.to) {
                    m_steps.pop_front();
                    continue;
                }
                return;
            }
            case HandStep::Kind::Press:
                if (pressedOrReleased) return;
                if (!m_held) out.push_back(reef::InputEvent::PointerDown(m_at));
                m_held = true;
                m_heldFor = 0;
                m_shown = true;
                pressedOrReleased = true;
                m_steps.pop_front();
                continue;
            case HandStep::Kind::Release:
                // The hold count is 0 in the press's own frame and grows by one per Tick, so a
                // quick release stays queued until kPressFrames is reached.
                if (pressedOrReleased || (m_held && m_heldFor < kPressFrames)) return;
                if (m_held) out.push_back(reef::InputEvent::PointerUp(m_at));
                m_held = false;
                pressedOrReleased = true;
                m_steps.pop_front();
                continue;
            case HandStep::Kind::Wait:
                // A wait of 3 ends three frames and lets the fourth run on; a wait of 0 takes no
                // frame.
                if (m_waited >= static_cast<int>(step.amount)) {
                    m_waited = 0;
                    m_steps.pop_front();
                    continue;
                }
                ++m_waited;
                return;
        }
    }
}

}  // namespace tidekeep::autoplay
