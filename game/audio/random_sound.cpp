/*
 * Checks the source at creation, then at start gives it one clip drawn by index and plays it; an
 * empty list leaves it untouched.
 */
#include "game/audio/random_sound.h"

#include "engine/audio/audio_source.h"
#include "engine/core/require.h"
#include "engine/engine.h"

namespace tidekeep {

void RandomSound::OnCreate() {
    Require(_source, "_source");
}

void RandomSound::OnStart() {
    if (_clips.empty()) return;
    const auto pick = static_cast<size_t>(engine().random().Range(0, static_cast<int>(_clips.size())));
    _source->SetClip(_clips[pick]);
    _source->Play();
}

}  // namespace tidekeep
