// 16-bit PCM WAV files of clips (for listening to the synthesized sounds outside the game).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace reef::synth {

/// The bytes of a 16-bit PCM WAV file holding `clip` (samples clamped to full scale). Any thread.
std::vector<uint8_t> EncodeWav(const AudioClip& clip);

/// Writes `clip` to `path` as a 16-bit PCM WAV file. False, with `error` saying why, when it cannot.
bool WriteWav(const AudioClip& clip, const std::string& path, std::string& error);

}  // namespace reef::synth
