/*
 * Checks the scene's references once at creation, then copies the battle's numbers into the labels
 * at each update. The static text functions need no component, only their arguments. The wave
 * label depends on the wave spawner alone, while the kills, speed and castle labels also need the
 * game manager.
 */
#include "game/battle/battle_hud.h"

#include <algorithm>
#include <cmath>

#include "engine/core/require.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/battle/gm.h"
#include "game/world/castle.h"
#include "game/world/wave_spawner.h"

namespace tidekeep {

void BattleHud::OnCreate() {
    Require(gm, "gm");
    Require(waves, "waves");
    Require(castle, "castle");
    Require(waveLabel, "waveLabel");
    Require(killsLabel, "killsLabel");
    Require(castleLabel, "castleLabel");
    Require(speedLabel, "speedLabel");
}

std::string BattleHud::WaveText(int32_t wavesBegun) {
    return "第 " + std::to_string(std::max(wavesBegun, 1)) + " 波";
}

std::string BattleHud::CastleText(float health, float maximum) {
    const auto whole = [](float v) {
        // Non-finite values become 0 before the cast, because converting NaN to an integer is
        // undefined; the cap of 1e9 fits even a 32-bit long. Health 0.2 of 30 reads "1/30", and -4
        // of 30 reads "0/30".
        return std::isfinite(v) ? static_cast<long>(std::ceil(std::clamp(v, 0.0f, 1e9f))) : 0L;
    };
    return std::to_string(whole(health)) + "/" + std::to_string(whole(maximum));
}

std::string BattleHud::SpeedText(bool fast) {
    return fast ? "×5" : "×1";
}

void BattleHud::ToggleSpeed() {
    gm->fastForward = !gm->fastForward;
}

void BattleHud::OnUpdate() {
    // A part the battle has lost (a test takes the castle away) leaves its label as it was.
    if (waves) waveLabel->text = WaveText(waves->WaveNum());
    if (!gm) return;
    killsLabel->text = std::to_string(gm->_totalEnemiesKilledThisGame);
    speedLabel->text = SpeedText(gm->fastForward || engine().input().KeyHeld(reef::Key::L));
    if (castle) {
        const float maximum = castle->healthbar ? castle->healthbar->maximum() : castle->health;
        castleLabel->text = CastleText(castle->health, maximum);
    }
}

}  // namespace tidekeep
