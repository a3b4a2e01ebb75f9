/*
 * Offsets the pitch already set on the source; an object without one is left alone.
 */
#include "game/audio/random_pitch.h"

#include "engine/audio/audio_source.h"
#include "engine/engine.h"

namespace tidekeep {

void RandomPitch::OnCreate() {
    if (auto* source = Get<reef::AudioSource>())
        source->SetPitch(source->pitch() + engine().random().Range(-0.9f, 1.1f));
}

}  // namespace tidekeep
