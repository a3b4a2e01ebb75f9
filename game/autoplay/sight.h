// Sight: what the built-in player sees of the game in one look, as plain values: the buttons on the
// screen with their labels, the rewarded video, the battle's figures (gold, mana, the castle), the cards,
// the cursor tool, and where things stand on the field. LookAt fills it from the engine without changing
// anything there (no random numbers, no writes), the way a person reads the screen; the player's
// decisions are made from it alone, so that tests can hand them a Sight of their own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/ui_rect.h"

namespace reef {
class Engine;
}

namespace tidekeep::autoplay {

/// A button on the screen that a finger could press: its label and the centre of what shows of it.
struct SeenButton {
    std::string label;
    /// Logical screen pixels (origin bottom-left).
    reef::Vec2 at{};
};

/// A unit card in the row.
struct SeenCard {
    int index = 0;
    /// The catalogue name of its unit ("villager", "warrior", ...).
    std::string name;
    int32_t goldCost = 0;
    /// Logical screen pixels.
    reef::Vec2 at{};
};

/// A fish on the field.
struct SeenEnemy {
    /// Tells the same fish apart from one look to the next.
    uint64_t id = 0;
    /// World units.
    reef::Vec2 at{};
    /// Where it is heading, world units per second (from the last look; zero on the first).
    reef::Vec2 velocity{};
    float health = 0.0f;
    /// A cold press of the cursor throws it.
    bool flickable = false;
    /// Burning or flying: out of the fight already.
    bool doomed = false;
};

/// Something villagers work at: a resource spot, a broken cannon, a bomb factory.
struct SeenWorkplace {
    enum class Kind { Spot, BrokenCannon, BombFactory };
    Kind kind = Kind::Spot;
    /// World units.
    reef::Vec2 at{};
    /// A villager stands on it.
    bool worked = false;
};

/// A villager's group on the field.
struct SeenVillager {
    /// World units, where a press picks its group up.
    reef::Vec2 at{};
    /// It stands on something it works at.
    bool working = false;
};

struct Sight {
    /// The frame of the look.
    uint64_t frame = 0;

    // --- the screen ----------------------------------------------------------------------------------
    /// Buttons that show on top, take presses and carry a label, in no particular order.
    std::vector<SeenButton> buttons;
    /// A rewarded video is on the screen; when it has played to its end, where its close button is.
    bool videoShown = false;
    std::optional<reef::Vec2> videoClose;
    /// The pause panel is open.
    bool pausePanel = false;
    /// What of the screen takes a press for itself (buttons, panels, the head-up display): a press there
    /// is the UI's, not the cursor's on the field. Logical pixels.
    std::vector<reef::UiRect> uiAreas;

    // --- the battle ----------------------------------------------------------------------------------
    /// There is a battle (a game manager) and its view is open (no start menu over it).
    bool battle = false;
    /// Tells one battle from the next (a reload builds a new one); 0 without a battle.
    uint64_t battleId = 0;
    bool battleView = false;
    bool started = false;
    bool over = false;
    /// The one revive of the battle has been used.
    bool revived = false;
    bool gameOverShown = false;
    int32_t gold = 0;
    int32_t mana = 0;
    /// A card is being placed.
    bool placing = false;
    /// A placed group is being carried.
    bool carrying = false;
    int wave = 0;
    float castleHealth = 0.0f;
    float castleFullHealth = 0.0f;
    /// World units.
    reef::Vec2 castleAt{};
    std::vector<SeenCard> cards;

    // --- the cursor tool -----------------------------------------------------------------------------
    bool cursor = false;
    bool cursorOnFire = false;
    float fuel = 0.0f;
    /// World units.
    reef::Vec2 cursorAt{};

    // --- the field (world units) ---------------------------------------------------------------------
    std::vector<reef::Vec2> fireSources;
    std::vector<SeenEnemy> enemies;
    std::vector<SeenWorkplace> workplaces;
    std::vector<SeenVillager> villagers;
    /// Bombs that wait to be lit.
    std::vector<reef::Vec2> bombs;
    /// Friendly groups a press would pick up (every carriable group but the villagers).
    std::vector<reef::Vec2> friends;
    /// Fire walls burning on the field.
    std::vector<reef::Vec2> fireWalls;

    // --- the mapping of the field onto the screen (the main camera, orthographic) ---------------------
    /// screen = screenOrigin + world * pixelsPerUnit.
    reef::Vec2 screenOrigin{900.0f, 450.0f};
    float pixelsPerUnit = 90.0f;

    /// A world point on the logical screen.
    reef::Vec2 ToScreen(reef::Vec2 world) const { return screenOrigin + world * pixelsPerUnit; }
    /// A logical screen point on the field.
    reef::Vec2 ToWorld(reef::Vec2 screen) const { return (screen - screenOrigin) / pixelsPerUnit; }
    /// The button labelled `label`, if it shows.
    const SeenButton* Button(std::string_view label) const;
    /// The card of the unit `name`, if the row has it.
    const SeenCard* Card(std::string_view name) const;
    /// A press at the screen point `p` would land on the UI (within `margin` pixels of it).
    bool OverUi(reef::Vec2 p, float margin = 0.0f) const;
};

/// Looks at the game as it stands after the last tick. `previous` (the last look, or null) gives the
/// fish their headings. Reads only.
Sight LookAt(reef::Engine& engine, uint64_t frame, const Sight* previous);

}  // namespace tidekeep::autoplay
