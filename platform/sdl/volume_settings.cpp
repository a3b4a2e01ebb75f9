/*
 * Passes each stored volume on only when its clamped value differs from the last one applied: a
 * change from 120 to 150 sets nothing, while the starting -1 matches no clamped value.
 */
#include "platform/sdl/volume_settings.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/storage/settings.h"

namespace reef::platform {

void VolumeSettings::Apply(const Settings& settings, AudioSystem& audio) {
    const int music = std::clamp(settings.ReadInt(kMusicKey, kDefault), 0, 100);
    const int effects = std::clamp(settings.ReadInt(kEffectsKey, kDefault), 0, 100);
    if (music != m_music) audio.SetMusicVolume(GroupVolumeOf(music));
    if (effects != m_effects) audio.SetEffectsVolume(GroupVolumeOf(effects));
    m_music = music;
    m_effects = effects;
}

}  // namespace reef::platform
