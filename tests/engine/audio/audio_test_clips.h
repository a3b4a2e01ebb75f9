// Clips and a small scene for the audio tests: one source on one object, and a helper that pulls audio
// from the engine's AudioSystem the way the platform does.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "tests/support/harness.h"

namespace reef::testing {

inline constexpr int kAudioRate = 48000;

/// A mono clip of `frames` frames: 0, step, 2 x step, ...
inline AudioClipRef RampClip(int frames, float step = 0.01f, const std::string& name = "ramp",
                             int rate = kAudioRate) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->sampleRate = rate;
    c->channels = 1;
    for (int i = 0; i < frames; ++i) c->samples.push_back(step * static_cast<float>(i));
    return c;
}

class AudioFixture {
  public:
    AudioFixture() {
        World::BuildScope scope(h.world());
        source = &h.engine().CreateObject("Sound").Add<AudioSource>();
        source->SetPlayOnEnable(false);
    }
    AudioSystem& audio() { return h.engine().audio(); }
    /// Pulls `frames` stereo frames from the audio system; returns the left channel.
    std::vector<float> Pull(int frames) {
        std::vector<float> out(static_cast<size_t>(frames) * 2);
        audio().Render(out.data(), frames, kAudioRate);
        std::vector<float> left;
        for (int i = 0; i < frames; ++i) left.push_back(out[static_cast<size_t>(i) * 2]);
        return left;
    }

    Harness h{1, 1.0f / 60.0f};
    AudioSource* source = nullptr;
};

}  // namespace reef::testing
