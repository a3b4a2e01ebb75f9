// reef::platform::VolumeSettings: the music and effects volumes kept in the stored settings (integer
// keys "MusicVolume" and "EffectsVolume", 0..100, 80 when missing) applied to the AudioSystem's group
// volumes. The platform calls Apply every frame; a stored value is applied when it first appears and
// whenever it changes, so a volume the game sets on the AudioSystem directly (a fade) is not undone.
#pragma once

#include <string_view>

#include "engine/audio/volume_keys.h"

namespace reef {
class AudioSystem;
class Settings;
}  // namespace reef

namespace reef::platform {

class VolumeSettings {
  public:
    static constexpr std::string_view kMusicKey = kMusicVolumeKey;
    static constexpr std::string_view kEffectsKey = kEffectsVolumeKey;
    /// The volume when the settings hold none, 0..100.
    static constexpr int kDefault = kDefaultVolume;

    /// Reads both settings and sets the group volumes whose stored value changed since the last call
    /// (both on the first call). Values outside 0..100 count as the nearest end. Main thread.
    void Apply(const Settings& settings, AudioSystem& audio);

  private:
    int m_music = -1;  // the stored values last applied; -1 before the first Apply
    int m_effects = -1;
};

}  // namespace reef::platform
