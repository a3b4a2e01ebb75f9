// AutoplayPlayer: the built-in player (`tidekeep --autoplay`). It plays the game only through input
// events, as a person would: it is an input source that the engine polls in frame step 1 like the
// window's, so its events go the same way as a player's (and an input recorder around it logs them like
// any other). Each time its hand is free and a person's reaction time has passed, it looks at the game
// (Sight, reading only) and decides what to do next (Tactics); its one hand then carries that out at a
// human speed. Its own random numbers are its own: it never draws from the engine's, so the game runs as
// it would under a person's hand giving the same events.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_event.h"
#include "game/autoplay/hand.h"
#include "game/autoplay/sight.h"
#include "game/autoplay/tactics.h"

namespace reef {
class Engine;
}

namespace tidekeep::autoplay {

/// The mode named `word` ("full" or "start"), or nothing for a word that names none.
std::optional<Mode> ModeNamed(std::string_view word);
/// "full" or "start".
std::string_view ModeName(Mode mode);

class AutoplayPlayer final : public reef::InputSource {
  public:
    /// Frames between the end of one action and the next look: a person's reaction time, 0.3 s and up
    /// to kReactionSpread frames more (0.6 s).
    static constexpr uint64_t kReactionFrames = 18;
    static constexpr uint64_t kReactionSpread = 18;
    /// How far (logical pixels, one standard deviation) a finger lands from where it aims: a finger on a
    /// phone's screen, about a millimetre.
    static constexpr float kAimError = 15.0f;
    /// How far off (a fraction, either way at most) the player judges where a fish will be.
    static constexpr float kJudgementError = 0.25f;

    /// A player for the game running in `engine` (which must outlive it); `seed` makes its small
    /// variations (where exactly a finger lands, how quickly it reacts) repeat from run to run.
    AutoplayPlayer(reef::Engine& engine, Mode mode, uint64_t seed);
    ~AutoplayPlayer() override;
    AutoplayPlayer(const AutoplayPlayer&) = delete;
    AutoplayPlayer& operator=(const AutoplayPlayer&) = delete;

    /// Looks, decides and moves the hand for frame `frame`; appends the hand's events.
    void Poll(uint64_t frame, std::vector<reef::InputEvent>& out) override;

    Mode mode() const { return m_mode; }
    /// The last action begun ("" before the first).
    const std::string& lastAction() const { return m_lastAction; }
    /// Actions begun so far.
    uint64_t actions() const { return m_actions; }
    /// The player playing now (the last one made that still exists), for the battle trace; null for none.
    static const AutoplayPlayer* Current() { return s_current; }

  private:
    /// The next reaction time in frames.
    uint64_t Reaction();

    reef::Engine& m_engine;
    Mode m_mode;
    std::mt19937_64 m_random;
    Hand m_hand;
    Memory m_memory;
    std::optional<Sight> m_lastSight;
    // A person takes a moment to see what the screen shows before the first move.
    uint64_t m_nextLook = 2 * kReactionFrames;
    bool m_busy = false;
    std::string m_lastAction;
    uint64_t m_actions = 0;

    static inline const AutoplayPlayer* s_current = nullptr;
};

}  // namespace tidekeep::autoplay
