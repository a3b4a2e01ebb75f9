/*
 * Sets the source's pitch, then fires the clip; an empty clip leaves the pitch as it was.
 */
#include "game/audio/sound_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/require.h"

namespace tidekeep {

void SoundManager::OnCreate() {
    Require(_source, "_source");
    Instance = this;
}

void SoundManager::PlaySound(const reef::AudioClipRef& clip, float pitch) {
    if (!clip) return;
    _source->SetPitch(pitch);
    _source->PlayOnce(clip);
}

}  // namespace tidekeep
