// PausePanel: the battle's pause, for a finger and for the keys. The pause button and Escape open the
// panel (继续, 重新开始, the music and effects volumes); while it is open the game manager holds the battle
// still (GM::HoldPause under "pausePanel") and the panel's own controls go on working (the UI reads no game
// time). The battle also pauses by itself when the program comes back after the platform held it (the window
// had lost focus, the app had gone to the background): the same panel is waiting on the player's return.
//
// Escape belongs to the placement first: while a card is placed by click it cancels the placement (a
// drag is left to its end), and only otherwise opens or closes the panel. It is never taken while the
// game-over screen is up, which is a stop of its own.
//
// The volumes are heard at once as the sliders move and are stored in the settings the platform applies
// (MusicVolume, EffectsVolume, 0..100) when a slider is let go and when the panel closes.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace reef {
class Slider;
class Text;
}  // namespace reef

namespace tidekeep {

class GM;

class PausePanel : public reef::Component {
  public:
    /// The name under which the open panel holds the battle still (GM::HoldPause under "pausePanel").
    static constexpr std::string_view kHolder = "pausePanel";

    // --- set in the scene --------------------------------------------------------------------------
    /// The battle's game manager.
    reef::Ref<GM> gm;
    /// What shows while the panel is open (hidden before the first frame).
    reef::Ref<reef::GameObject> panel;
    /// The volumes, 0..100 in whole numbers, and the labels that show them.
    reef::Ref<reef::Slider> musicSlider;
    reef::Ref<reef::Slider> effectsSlider;
    reef::Ref<reef::Text> musicValue;
    reef::Ref<reef::Text> effectsValue;
    /// Played when the effects slider is let go, at the new volume (optional).
    reef::AudioClipRef effectsSample;
    /// While this object is shown the panel does not open (the start menu's overlay over the battle,
    /// which has buttons of its own; optional).
    reef::Ref<reef::GameObject> shutWhileShown;

    // --- operations --------------------------------------------------------------------------------
    /// Shows the panel and holds the battle still; a group being carried is put down where it is. Not
    /// while the game-over screen or shutWhileShown is up. Opening an open panel changes nothing.
    void Open();
    /// 继续: hides the panel, stores the volumes and lets the battle go on.
    void Close();
    /// Opens a closed panel, closes an open one.
    void Toggle();
    /// 重新开始: a new battle, as the game-over screen's button starts one (GM::GameRestart: the run
    /// modifiers bought for this battle are cleared with it). The volumes are stored first.
    void Restart();
    /// The panel is open.
    bool IsOpen() const;

    /// Sets the music volume, 0..100 (clamped): heard at once, stored by StoreVolumes.
    void SetMusicVolume(int volume);
    /// Sets the effects volume, 0..100 (clamped): heard at once, stored by StoreVolumes.
    void SetEffectsVolume(int volume);
    /// Writes both volumes to the stored settings (those not stored as they are).
    void StoreVolumes();
    /// Plays effectsSample once through the audio source on this object (the effects slider let go).
    void PlayEffectsSample();
    /// The volumes the panel holds, 0..100.
    int musicVolume() const { return m_music; }
    int effectsVolume() const { return m_effects; }

    void OnCreate() override;
    /// Hides the panel and reads the stored volumes into the sliders.
    void OnStart() override;
    /// Escape, and the program's return from the background.
    void OnUpdate() override;

  private:
    void ShowVolumes();
    bool GameOverShown() const;

    int m_music = 0;
    int m_effects = 0;
};

}  // namespace tidekeep
