// FeedbackSounds: the battle's small sounds of what just happened (a unit hit, the castle hit, its
// income), played through an audio source of their own at pitch 1, so that they neither take nor bend
// the pitch that SoundManager's callers put on its source. One per battle scene (the last made wins);
// without one, nothing is heard and nothing else changes. How many copies of one sound play at once is
// the audio system's cap (AudioSystem::kMaxCopiesOfAClip).
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace reef {
class AudioSource;
}

namespace tidekeep {

class FeedbackSounds : public reef::Component {
  public:
    /// The live one (the last created).
    static inline reef::Ref<FeedbackSounds> Instance;
    /// The source they play through (set in the scene; in the effects group).
    reef::Ref<reef::AudioSource> _source;

    /// Plays `clip` once at `volume` (0..1). No clip: nothing.
    void Play(const reef::AudioClipRef& clip, float volume = 1.0f);
    /// Plays `clip` through the live instance, if there is one.
    static void PlayIfHeard(const reef::AudioClipRef& clip, float volume = 1.0f);

    void OnCreate() override;
};

}  // namespace tidekeep
