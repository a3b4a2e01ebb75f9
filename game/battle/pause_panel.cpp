/*
 * Runs the battle's pause panel: opening it takes a named hold on the GM's time scale, closing it
 * lets go, and in between the sliders change the two volumes. The volumes live in m_music and
 * m_effects, from which the sliders, labels and stored settings are all written. OnStart must fill
 * these two before anything shows or stores them. OnUpdate decides each frame whether Escape or a
 * return to the program acts on the panel.
 */
#include "game/battle/pause_panel.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/volume_keys.h"
#include "engine/core/game_object.h"
#include "engine/core/require.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/storage/settings.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/battle/gm.h"
#include "game/units/move_character.h"

namespace tidekeep {

void PausePanel::OnCreate() {
    Require(gm, "gm");
    Require(panel, "panel");
    Require(musicSlider, "musicSlider");
    Require(effectsSlider, "effectsSlider");
    Require(musicValue, "musicValue");
    Require(effectsValue, "effectsValue");
}

// Stored values are clamped on reading, so a stored 130 is held as 100; because the two then
// differ, the next StoreVolumes writes 100 back. The slider ranges are set before ShowVolumes puts
// the values in.
void PausePanel::OnStart() {
    panel->SetActiveFlag(false);
    const reef::Settings& settings = engine().settings();
    m_music = std::clamp(settings.ReadInt(reef::kMusicVolumeKey, reef::kDefaultVolume), 0, 100);
    m_effects = std::clamp(settings.ReadInt(reef::kEffectsVolumeKey, reef::kDefaultVolume), 0, 100);
    for (reef::Slider* s : {musicSlider.Get(), effectsSlider.Get()}) {
        s->SetMinimum(0.0f);
        s->SetMaximum(100.0f);
        s->SetIntegersOnly(true);
    }
    ShowVolumes();
}

bool PausePanel::GameOverShown() const {
    return gm && gm->gameoverCanvas && gm->gameoverCanvas->activeInTree();
}

// Reads the panel's own flag, the one Open and Close set, and not whether its parents are shown.
bool PausePanel::IsOpen() const {
    return panel && panel->activeFlag();
}

void PausePanel::Open() {
    if (IsOpen() || GameOverShown() || (shutWhileShown && shutWhileShown->activeInTree())) return;
    // A carried group stays where it is: nothing of the battle follows the pointer while it stands still.
    for (MoveCharacter* m : engine().world().FindAll<MoveCharacter>())
        if (m->isSelected) m->SetSelected(false);
    gm->HoldPause(kHolder);
    panel->SetActiveFlag(true);
    ShowVolumes();
}

// The early return keeps a second call from storing the volumes or releasing the hold again.
void PausePanel::Close() {
    if (!IsOpen()) return;
    StoreVolumes();
    panel->SetActiveFlag(false);
    gm->ReleasePause(kHolder);
}

void PausePanel::Toggle() {
    if (IsOpen())
        Close();
    else
        Open();
}

// The volumes must be written before GameRestart, which reloads the scene, since until then a
// change may exist only in this object's members.
void PausePanel::Restart() {
    StoreVolumes();
    gm->GameRestart();
}

// A volume of 130 becomes 100 before it reaches the audio system, and the slider and label then
// show the clamped number.
void PausePanel::SetMusicVolume(int volume) {
    m_music = std::clamp(volume, 0, 100);
    engine().audio().SetMusicVolume(reef::GroupVolumeOf(m_music));
    ShowVolumes();
}

void PausePanel::SetEffectsVolume(int volume) {
    m_effects = std::clamp(volume, 0, 100);
    engine().audio().SetEffectsVolume(reef::GroupVolumeOf(m_effects));
    ShowVolumes();
}

// Writes only on a difference, so closing the panel with untouched sliders normally writes
// nothing.
void PausePanel::StoreVolumes() {
    reef::Settings& settings = engine().settings();
    const auto store = [&settings](std::string_view key, int value) {
        if (settings.TryReadInt(key) != value) settings.WriteInt(key, value);
    };
    store(reef::kMusicVolumeKey, m_music);
    store(reef::kEffectsVolumeKey, m_effects);
}

void PausePanel::PlayEffectsSample() {
    // Without an audio source on this object or without a sample, nothing plays.
    if (auto* source = Get<reef::AudioSource>(); source && effectsSample) source->PlayOnce(effectsSample);
}

void PausePanel::ShowVolumes() {
    // Quietly: the sliders' listeners set the volumes, which are already these.
    musicSlider->SetValueQuietly(static_cast<float>(m_music));
    effectsSlider->SetValueQuietly(static_cast<float>(m_effects));
    musicValue->text = std::to_string(m_music);
    effectsValue->text = std::to_string(m_effects);
}

void PausePanel::OnUpdate() {
    const reef::Input& input = engine().input();
    // Open applies its own guards, so a return during the game-over screen leaves the panel shut.
    if (input.Resumed() && !IsOpen()) Open();
    if (!input.KeyPressed(reef::Key::Escape) || GameOverShown()) return;
    if (gm->isPlacingCharacter) {
        // This runs before the click placement's own update (it is made first), so the placement is
        // still under way here and Escape is its.
        if (!gm->DragGhostShown()) gm->StopPlacingCharacter();
        return;
    }
    Toggle();
}

}  // namespace tidekeep
