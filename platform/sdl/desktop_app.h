// reef::platform::RunDesktop: the whole desktop program around the engine. It reads the command line,
// builds the engine and the game's scenes, finds the font, opens the window (or, headless, a software
// renderer on a picture in memory), builds the sprite atlas and the sounds, and runs the loop: a fixed
// 60 ticks per second of real time (at most 4 per displayed frame), the SDL events as engine input, the
// frame drawn after the ticks, the sound queued on the audio device. The game pauses (no ticks, no
// sound) while the window is out of focus, minimised or in the background, and quits on the close
// button or when the game asks.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace reef {
class ClipLibrary;
class Engine;
class InputSource;
class Log;
}  // namespace reef

namespace reef::platform {

/// What the game brings to the program: its scenes and its sounds.
struct GameHooks {
    /// Registers every scene of the game with the engine.
    std::function<void(Engine&)> registerScenes;
    /// The scene to start in when the command line names none.
    std::string defaultScene;
    /// Makes every sound of the game into the library (at start; skipped headless when null).
    std::function<void(ClipLibrary&, Log&)> buildSounds;
    /// Writes the library's clips as WAV files into a directory (--export-sounds); false on failure.
    std::function<bool(const ClipLibrary&, const std::string& dir, Log&)> exportSounds;
    /// The game's state after `tick` ticks as one line of text (--trace-every); null for none.
    std::function<std::string(Engine&, uint64_t tick)> traceLine;
    /// Starts the trace's detail (--trace-detail words) before the scene loads; returns the error (a
    /// word the game does not know: a usage error) or empty. Null: the game has no detail.
    std::function<std::string(Engine&, const std::vector<std::string>& detail)> startTraceDetail;
    /// The game's built-in player for --autoplay MODE ("full" or "start"), an input source that takes the
    /// window's place; `seed` is the run's. Null: the game has none (--autoplay is then refused).
    std::function<std::unique_ptr<InputSource>(Engine&, const std::string& mode, uint64_t seed)> makeAutoplay;
};

/// Runs the program with main's arguments and returns its exit status: 0 done, 1 it could not start or
/// finish (a missing font, no display, an unwritable file), 2 bad arguments (with the usage on stderr).
int RunDesktop(int argc, const char* const* argv, const GameHooks& hooks);

}  // namespace reef::platform
