/*
 * Work and its consequences are split: a tick pays out and lowers hp, and the next OnUpdate reads
 * hp to refresh the bar and remove the spot.
 */
#include "game/units/ressource_spot.h"

#include "engine/core/require.h"
#include "engine/engine.h"
#include "engine/ui/slider.h"
#include "game/audio/sound_manager.h"
#include "game/battle/config_number.h"
#include "game/battle/gm.h"
#include "game/world/ressource_spawner.h"

namespace tidekeep {

void RessourceSpot::OnCreate() {
    Require(hpSlider, "hpSlider");
    Require(gatherSound, "gatherSound");
}

void RessourceSpot::OnStart() {
    ressourceSpawner = engine().FindFirst<RessourceSpawner>();
    hp = startHp;
    hpSlider->SetMaximum(static_cast<float>(startHp));
    hpSlider->SetValue(static_cast<float>(startHp));
}

void RessourceSpot::HandleResourceTick() {
    // Nothing stops at 0 here, so two ticks landing before the next OnUpdate take hp from 1 to -1,
    // and both pay.
    hp -= 1;
    GM::Instance->ChangeGold(goldGainPerHit + ConfigNumber::WanKuangShouYi);
    GM::Instance->ChangeMana(manaGainPerHit);
    if (SoundManager::Instance) SoundManager::Instance->PlaySound(gatherSound, 1.0f);
}

void RessourceSpot::OnUpdate() {
    if (hp != startHp) {
        hpSlider->owner().SetActiveFlag(true);
        hpSlider->SetValue(static_cast<float>(hp));
    }
    // Compared with <= because hp can skip past 0 between two updates.
    if (hp <= 0) engine().Destroy(owner());
}

}  // namespace tidekeep
