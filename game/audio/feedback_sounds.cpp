/*
 * Plays one-shots on the scene-set source without touching its pitch; OnCreate must run first,
 * since it checks that source and publishes the instance PlayIfHeard looks up.
 */
#include "game/audio/feedback_sounds.h"

#include "engine/audio/audio_source.h"
#include "engine/core/require.h"

namespace tidekeep {

void FeedbackSounds::OnCreate() {
    Require(_source, "_source");
    Instance = this;
}

void FeedbackSounds::Play(const reef::AudioClipRef& clip, float volume) {
    if (!clip) return;
    _source->PlayOnce(clip, volume);
}

void FeedbackSounds::PlayIfHeard(const reef::AudioClipRef& clip, float volume) {
    if (FeedbackSounds* sounds = Instance.Get()) sounds->Play(clip, volume);
}

}  // namespace tidekeep
