// SoundManager: plays one-shot sound effects through one audio source, each at a pitch of the caller's
// choice. The pitch stays on the source, so it also applies to one-shots still sounding.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace reef {
class AudioSource;
}

namespace tidekeep {

class SoundManager : public reef::Component {
  public:
    /// The live sound manager (the last one created).
    static inline reef::Ref<SoundManager> Instance;
    /// The source every effect plays through.
    reef::Ref<reef::AudioSource> _source;

    /// Plays `clip` once at `pitch`, overlapping what still sounds. No clip: nothing.
    void PlaySound(const reef::AudioClipRef& clip, float pitch);

    void OnCreate() override;
};

}  // namespace tidekeep
