// The battle's touch controls and the head-up display's state, assembled into the battle's HUD: the
// wave and kills panel at the top, the castle's health (its bar with the figures on it) at the top
// right, the speed button (×1 / ×5) and the pause button beside it, and the pause panel (继续, 重新开始, the
// music and effects volumes) over everything but the game-over screen. Built by BuildBattle for every battle
// scene.
#pragma once

#include "engine/core/ref.h"

namespace reef {
class Button;
class Engine;
class GameObject;
class Slider;
class Text;
class Transform;
}  // namespace reef

namespace tidekeep {

class BattleHud;
class Castle;
class GM;
class PausePanel;
class WaveSpawner;

/// Handles to what was built, for tests.
struct BattleControls {
    reef::Ref<BattleHud> hud;
    reef::Ref<PausePanel> pause;
    reef::Ref<reef::Button> pauseButton;
    reef::Ref<reef::Button> speedButton;
    reef::Ref<reef::Button> resumeButton;
    reef::Ref<reef::Button> restartButton;
    reef::Ref<reef::Slider> musicSlider;
    reef::Ref<reef::Slider> effectsSlider;
    /// The castle's health bar (the castle's `healthbar`).
    reef::Ref<reef::Slider> castleBar;
};

/// Builds the controls into the HUD canvas `hud`; the pause panel gets a canvas of its own. Must run
/// before the card row is built: the pause panel's Escape goes before the click placement's.
BattleControls BuildBattleControls(reef::Engine& engine, reef::Transform& hud, GM& gm, WaveSpawner& waves,
                                   Castle& castle);

}  // namespace tidekeep
