#include "platform/sdl/volume_settings.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/storage/settings.h"

namespace reef::platform {

void VolumeSettings::Apply(const Settings& settings, AudioSystem& audio) {
    const int music = std::clamp(settings.ReadInt(kMusicKey, kDefault), 0, 100);
    const int effects = std::clamp(settings.ReadInt(kEffectsKey, kDefault), 0, 100);
    if (music != m_music) audio.SetMusicVolume(static_cast<float>(music) / 100.0f);
    if (effects != m_effects) audio.SetEffectsVolume(static_cast<float>(effects) / 100.0f);
    m_music = music;
    m_effects = effects;
}

}  // namespace reef::platform
