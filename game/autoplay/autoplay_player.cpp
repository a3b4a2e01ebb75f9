/*
 * Plays by turning looks at the game into pointer events. When the hand is free and the reaction
 * delay is over, Poll takes a sight, lets Decide make a plan from it and the memory, blurs the
 * plan's targets and queues its steps. The hand ticks on every Poll, and no new look is taken
 * while a plan runs.
 */
#include "game/autoplay/autoplay_player.h"

#include <algorithm>

#include "engine/input/screen.h"

namespace tidekeep::autoplay {

std::optional<Mode> ModeNamed(std::string_view word) {
    if (word == "full") return Mode::Full;
    if (word == "start") return Mode::Start;
    return std::nullopt;
}

std::string_view ModeName(Mode mode) {
    return mode == Mode::Start ? "start" : "full";
}

AutoplayPlayer::AutoplayPlayer(reef::Engine& engine, Mode mode, uint64_t seed)
    : m_engine(engine), m_mode(mode), m_random(seed ^ 0x5eedf1a9e7ULL) {
    s_current = this;
}

AutoplayPlayer::~AutoplayPlayer() {
    // A newer player may have taken the slot, so only the one still holding it clears it.
    if (s_current == this) s_current = nullptr;
}

uint64_t AutoplayPlayer::Reaction() {
    // Both ends are included: 18 plus 0 to 18 gives 18 to 36 frames.
    return kReactionFrames + std::uniform_int_distribution<uint64_t>(0, kReactionSpread)(m_random);
}

void AutoplayPlayer::Poll(uint64_t frame, std::vector<reef::InputEvent>& out) {
    if (m_busy && m_hand.Idle()) {
        m_busy = false;
        m_nextLook = frame + Reaction();
    }
    if (!m_busy && frame >= m_nextLook) {
        Sight sight = LookAt(m_engine, frame, m_lastSight ? &*m_lastSight : nullptr);
        // A new battle (the scene was loaded again) starts with a fresh memory: one revive each.
        if (!m_lastSight || m_lastSight->battleId != sight.battleId) m_memory = Memory{};
        // A factor around 1, from 0.75 to 1.25, drawn afresh for each look; it must follow the
        // reset above, which would wipe it.
        m_memory.judgement =
            1.0f + std::uniform_real_distribution<float>(-kJudgementError, kJudgementError)(m_random);
        std::optional<Plan> plan = Decide(sight, m_memory, m_mode, m_hand.at());
        m_lastSight = std::move(sight);
        if (plan) {
            // A finger lands near where it aims, not on the very pixel.
            std::normal_distribution<float> miss(0.0f, kAimError);
            for (HandStep& step : plan->steps) {
                if (step.kind != HandStep::Kind::MoveTo) continue;
                step.to += reef::Vec2{miss(m_random), miss(m_random)};
                // Keeps a miss near an edge on the screen: an aim at x = 5 that misses by -10
                // lands at 1, not -5.
                step.to.x = std::clamp(step.to.x, 1.0f, reef::kScreenWidth - 1.0f);
                step.to.y = std::clamp(step.to.y, 1.0f, reef::kScreenHeight - 1.0f);
            }
            m_hand.Do(std::move(plan->steps));
            m_busy = true;
            m_lastAction = std::move(plan->name);
            ++m_actions;
        } else {
            m_nextLook = frame + Reaction();
        }
    }
    m_hand.Tick(out);
}

}  // namespace tidekeep::autoplay
