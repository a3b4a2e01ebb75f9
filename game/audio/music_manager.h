// MusicManager: one looping music track at a time, changed with a short cross-fade between two channels
// it makes for itself. Only the first live manager plays; a second one stays silent.
#pragma once

#include <array>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace reef {
class AudioSource;
}

namespace tidekeep {

class MusicManager : public reef::Component {
  public:
    /// Volume of the playing track after a fade, 0..1.
    float musicVolume = 0.9f;
    /// The two music channels (made at creation).
    std::array<reef::Ref<reef::AudioSource>, 2> musicSources;
    /// The channel that plays the current track.
    int activeMusicSourceIndex = 0;
    /// Played as soon as the manager exists; may be empty.
    reef::AudioClipRef startMusic;
    /// The live music manager.
    static inline reef::Ref<MusicManager> instance;

    /// Switches to `clip` with a cross-fade (an empty clip fades the music out). The same clip as the
    /// active channel's changes nothing. `syncMusic` has no effect.
    void PlayMusic(const reef::AudioClipRef& clip, bool syncMusic);
    /// The clip of the active channel (empty when none).
    reef::AudioClipRef CurrentClip() const;

    void OnCreate() override;

  private:
    reef::Routine MusicCrossFade(bool syncMusic);
    bool m_hasChannels = false;
};

}  // namespace tidekeep
