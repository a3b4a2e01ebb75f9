// Tactics: what the built-in player does next, decided from one look at the game (a Sight) and what it
// remembers of its own doings. A decision is a named plan for the hand: tap a button, drag a card onto
// the field, carry a villager, fetch fire, lay a fire wall ahead of a band of fish, flick a crowd while
// the cursor is cold, light a bomb when fish come near it, press the revive button once. Pure code: it
// reads the Sight and its memory, and nothing else.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/autoplay/hand.h"
#include "game/autoplay/sight.h"

namespace tidekeep::autoplay {

/// How much of the game the player plays.
enum class Mode {
    /// The whole battle.
    Full,
    /// Only the least that starts a battle: through the menu, one villager on a resource spot, then
    /// nothing.
    Start,
};

/// A decision: what it is called (the trace's last action) and the hand's steps.
struct Plan {
    std::string name;
    std::vector<HandStep> steps;
};

/// What the player remembers between looks.
struct Memory {
    /// The revive button has been pressed (it is pressed once).
    bool revivePressed = false;
    /// Start mode: the villager that starts the battle has been dropped.
    bool startVillagerDropped = false;
    /// Purchases made for the defence, in order (the build order goes on from here).
    int defenceBought = 0;
    /// The frame of the last unicorn bought.
    uint64_t lastUnicorn = 0;
    /// Fish a fire wall was laid ahead of, until the frame given.
    std::map<uint64_t, uint64_t> walledUntil;
    /// Places (world units) a villager was sent to, until the frame given: not sent to twice.
    std::vector<std::pair<reef::Vec2, uint64_t>> sentTo;
    /// How well the player judges a fish's way this time: the factor on how far ahead of it a wall goes
    /// (1 exactly right; the player draws it before each look).
    float judgement = 1.0f;
    /// The button tapped last and how many times in a row; a button that stays after a few taps does
    /// nothing a player wants, and is left alone until the frame given.
    std::string lastTapped;
    int tapsInARow = 0;
    std::map<std::string, uint64_t> ignoredUntil;
};

/// The labels of the buttons the player goes through, in the order it prefers them: the first-launch
/// dialogs and the identity check (同意, 确认), the tutorial pages (下一页, 我知道了) and the start button.
/// The pause panel's 继续 is not among them: a pause is the watcher's, and Escape or 继续 ends it.
inline constexpr const char* kGoAheadLabels[] = {"同意", "确认", "下一页", "我知道了", "开始游戏"};
/// The game-over screen's revive button.
inline constexpr const char* kReviveLabel = "复活";

/// The next thing to do, or nothing for now. `hand` is where the finger is (logical screen pixels).
std::optional<Plan> Decide(const Sight& sight, Memory& memory, Mode mode, reef::Vec2 hand);

// --- the parts of a decision, for tests ----------------------------------------------------------------

/// The steps of a tap at `at` (move there, press, release).
std::vector<HandStep> Tap(reef::Vec2 at);
/// The steps of a drag from `from` to `to` (press, glide, release), all on the screen.
std::vector<HandStep> Drag(reef::Vec2 from, reef::Vec2 to);
/// Where the cold cursor's press throws the most fish that are close to the castle, or nothing.
std::optional<reef::Vec2> FlickPoint(const Sight& sight, reef::Vec2 hand);
/// The two ends (world units) of a fire wall across the way of the fish nearest the castle that has no
/// wall ahead of it yet, and that fish's id; nothing when there is none to stop.
struct WallStroke {
    reef::Vec2 from, to;
    uint64_t fish = 0;
};
std::optional<WallStroke> WallAhead(const Sight& sight, const Memory& memory, reef::Vec2 hand);
/// A waiting bomb with fish near enough for its blast, or nothing.
std::optional<reef::Vec2> BombToLight(const Sight& sight);

}  // namespace tidekeep::autoplay
