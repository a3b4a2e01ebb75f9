// RandomSound: before its first frame, starts an audio source on a clip picked at random.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace reef {
class AudioSource;
}

namespace tidekeep {

class RandomSound : public reef::Component {
  public:
    std::vector<reef::AudioClipRef> _clips;
    reef::Ref<reef::AudioSource> _source;

    void OnCreate() override;
    void OnStart() override;
};

}  // namespace tidekeep
