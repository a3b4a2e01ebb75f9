// The two volumes a player sets, as the stored settings keep them: integer keys "MusicVolume" and
// "EffectsVolume", 0 to 100 (percent of full volume), kDefaultVolume when missing. The platform applies
// them to the AudioSystem's group volumes every frame; the game's settings write them.
#pragma once

#include <algorithm>
#include <string_view>

namespace reef {

inline constexpr std::string_view kMusicVolumeKey = "MusicVolume";
inline constexpr std::string_view kEffectsVolumeKey = "EffectsVolume";
/// The volume when the settings hold none, 0..100.
inline constexpr int kDefaultVolume = 80;

/// A stored volume (values outside 0..100 count as the nearest end) as a group volume, 0..1.
inline float GroupVolumeOf(int stored) {
    return static_cast<float>(std::clamp(stored, 0, 100)) / 100.0f;
}

}  // namespace reef
