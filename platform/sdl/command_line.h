// The program's command line: what the player or a script asked for (scene, seed, headless run,
// screenshots, input logs, data directory, font, window mode, sound). Parsing is pure code with no SDL,
// so every rule about bad arguments is tested here. To add a flag: a field in CommandLineOptions and
// one row in the flag table of command_line.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace reef::platform {

struct CommandLineOptions {
    /// The scene to start in; empty for the default scene.
    std::string scene;
    /// The seed of the engine's random generator; empty for one taken from the clock.
    std::optional<uint64_t> seed;
    /// No window, no audio device: ticks as fast as it can and draws only for a screenshot.
    bool headless = false;
    /// Stop after this many ticks.
    std::optional<uint64_t> frames;
    /// Write the last frame here as a PNG.
    std::string screenshotPath;
    /// Write every clip of the sound bank into this directory as 16-bit WAV files, then exit.
    std::string exportSoundsDir;
    /// Write the input log of this run here.
    std::string recordPath;
    /// Play this input log instead of the window's input.
    std::string inputPath;
    /// Stored settings and local data; empty for the system's per-user place.
    std::string dataDir;
    /// The text font file, instead of Noto Sans CJK SC.
    std::string fontPath;
    bool fullscreen = false;
    bool mute = false;
    bool help = false;
    /// Print the game's trace line every this many ticks and once more at the end.
    std::optional<uint64_t> traceEvery;
    /// What the trace lines show besides the battle's state (--trace-detail units,sounds,spawns).
    std::vector<std::string> traceDetail;
    /// The built-in player plays instead of the window's input: "full" (the whole battle) or "start"
    /// (only what starts it); empty for none. Without --data-dir its settings are kept in memory only.
    std::string autoplay;
};

/// The result of parsing: the options, or what is wrong.
struct CommandLineParse {
    CommandLineOptions options;
    /// Empty when every argument was good.
    std::string error;

    bool ok() const { return error.empty(); }
};

/// Ticks a headless run makes when --frames does not say.
inline constexpr uint64_t kDefaultHeadlessFrames = 600;

/// Parses the arguments after the program name. Flags take their value as the next argument or after
/// '=' (`--seed 7`, `--seed=7`); --autoplay's value may be left out (`--autoplay`, `--autoplay start`).
/// Numbers are decimal digits only (no sign); a flag may appear once.
CommandLineParse ParseCommandLine(std::span<const std::string_view> args);
/// The same for main's argc/argv (argv[0] is the program).
CommandLineParse ParseCommandLine(int argc, const char* const* argv);

/// Checks what parsing alone cannot, without opening anything (a pipe would block): the scene exists
/// (`hasScene`); --input names a readable regular file; --record a writable regular file or a new one in
/// a writable folder; --font and --screenshot name no folder, pipe or device; no file written is also
/// read or written by another option, however it is spelled; --data-dir and --export-sounds are not
/// files; --autoplay and --input are not given together (both are the game's input). Returns the error (a
/// usage error), or empty when the options can run.
std::string CheckCommandLine(const CommandLineOptions& options,
                             const std::function<bool(std::string_view)>& hasScene);

/// Whether the --screenshot file can be made (its folder exists and takes new files, or the file is
/// writable): checked at start, so that a run does not play all its frames for nothing. Returns the
/// error (the run cannot start: status 1), or empty.
std::string CheckScreenshotCanBeWritten(const CommandLineOptions& options);

/// The usage text: every flag with its value and what it does. `scenes` lists the known scene names.
std::string Usage(std::string_view program, std::span<const std::string> scenes = {});

/// Exit status of a run with bad arguments.
inline constexpr int kExitUsage = 2;
/// Exit status of a run that could not start or finish (missing font, unwritable screenshot).
inline constexpr int kExitFailure = 1;

}  // namespace reef::platform
