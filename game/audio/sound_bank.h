// Tidekeep's sounds: the music tracks and effects described in assets/sounds/ (embedded in the program at
// build time), made by the synthesizer into clips of a reef::ClipLibrary: the effects rendered at start,
// the music tracks streamed (made as they play, at the device's rate, so minutes of music take no memory).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/audio/clip_library.h"

namespace reef {
class Log;
}

namespace tidekeep {

/// The music tracks and effects the game plays, by name; BuildSoundBank makes every one of them.
std::span<const std::string_view> MusicNames();
std::span<const std::string_view> EffectNames();

/// Renders every effect of the embedded definitions, makes every music track a streamed clip, and adds
/// them to `library` under their names ("music_wave_1", "sfx_place"). A definition with errors is logged
/// (file and line) and left out, so the library's silent stand-in plays in its place. Touches nothing but
/// `library` and `log`, so it may run on a loading thread; about 0.1 to 0.15 s in an optimised build (its own
/// worker threads only compute samples).
void BuildSoundBank(reef::ClipLibrary& library, reef::Log& log);

/// Writes every clip of `library` as a 16-bit PCM WAV file `<dir>/<name>.wav` (a streamed one as one pass),
/// creating `dir` if needed.
/// False, with a log line naming the path, when the directory or a file cannot be written.
bool ExportSounds(const reef::ClipLibrary& library, const std::string& dir, reef::Log& log);

}  // namespace tidekeep
