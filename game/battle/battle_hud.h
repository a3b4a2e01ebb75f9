// BattleHud: the head-up display's numbers beside the gold and mana that GM writes: the wave under way
// ("第 N 波"), the enemies killed, the castle's health, and the speed button's label. It reads the
// battle every frame and writes the labels; the speed button switches the five-fold speed that holding
// L gives (GM::fastForward), and its label shows the speed the battle runs at.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"

namespace reef {
class Text;
}

namespace tidekeep {

class Castle;
class GM;
class WaveSpawner;

class BattleHud : public reef::Component {
  public:
    // --- set in the scene --------------------------------------------------------------------------
    reef::Ref<GM> gm;
    reef::Ref<WaveSpawner> waves;
    reef::Ref<Castle> castle;
    reef::Ref<reef::Text> waveLabel;
    reef::Ref<reef::Text> killsLabel;
    reef::Ref<reef::Text> castleLabel;
    reef::Ref<reef::Text> speedLabel;

    /// The speed button: switches GM::fastForward.
    void ToggleSpeed();

    /// "第 3 波": the wave under way; before the first wave, the first (the one that is coming).
    static std::string WaveText(int32_t wavesBegun);
    /// "24/30": the castle's health in whole points, rounded up (a castle that stands shows at least 1)
    /// and never below 0, over its full health.
    static std::string CastleText(float health, float maximum);
    /// "×5" while the battle runs five times faster (the speed button or L), else "×1".
    static std::string SpeedText(bool fast);

    void OnCreate() override;
    void OnUpdate() override;
};

}  // namespace tidekeep
