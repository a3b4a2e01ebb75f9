#include "platform/sdl/command_line.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <set>

namespace reef::platform {
namespace {

using Setter = std::function<std::string(CommandLineOptions&, std::string_view value)>;

// One flag: its name, the name of its value (empty for a switch), its help line and what it sets.
struct FlagSpec {
    std::string_view name;
    std::string_view valueName;
    std::string_view help;
    Setter set;
};

Setter Switch(bool CommandLineOptions::*field) {
    return [field](CommandLineOptions& o, std::string_view) {
        o.*field = true;
        return std::string();
    };
}

Setter Text(std::string CommandLineOptions::*field) {
    return [field](CommandLineOptions& o, std::string_view v) {
        if (v.empty()) return std::string("needs a non-empty value");
        o.*field = std::string(v);
        return std::string();
    };
}

// A decimal number of digits only: "-3", "+3", "3x", "0x10" and "" are refused.
Setter Number(std::optional<uint64_t> CommandLineOptions::*field, uint64_t minimum) {
    return [field, minimum](CommandLineOptions& o, std::string_view v) {
        uint64_t n = 0;
        const char* end = v.data() + v.size();
        auto [ptr, ec] = std::from_chars(v.data(), end, n);
        if (v.empty() || v.front() < '0' || v.front() > '9' || ptr != end)
            return "needs a whole number, not \"" + std::string(v) + "\"";
        if (ec == std::errc::result_out_of_range) return "has a number too large: " + std::string(v);
        if (n < minimum) return "needs a number of at least " + std::to_string(minimum);
        o.*field = n;
        return std::string();
    };
}

const std::vector<FlagSpec>& Flags() {
    static const std::vector<FlagSpec> flags = {
        {"--scene", "NAME", "start in the scene NAME", Text(&CommandLineOptions::scene)},
        {"--seed", "N", "seed of the game's random numbers (default: from the clock)",
         Number(&CommandLineOptions::seed, 0)},
        {"--headless", "", "run without a window or sound, as fast as possible",
         Switch(&CommandLineOptions::headless)},
        {"--frames", "N", "stop after N ticks (1/60 s each; headless default 600)",
         Number(&CommandLineOptions::frames, 1)},
        {"--screenshot", "PATH", "write the last frame as a PNG to PATH",
         Text(&CommandLineOptions::screenshotPath)},
        {"--export-sounds", "DIR", "write every sound of the game to DIR as WAV files, then exit",
         Text(&CommandLineOptions::exportSoundsDir)},
        {"--record", "FILE", "write this run's input log to FILE", Text(&CommandLineOptions::recordPath)},
        {"--input", "FILE", "play the input log FILE instead of the window's input",
         Text(&CommandLineOptions::inputPath)},
        {"--data-dir", "DIR", "keep settings and local data in DIR (default: the per-user data folder)",
         Text(&CommandLineOptions::dataDir)},
        {"--font", "PATH", "draw text with the font file PATH instead of Noto Sans CJK SC",
         Text(&CommandLineOptions::fontPath)},
        {"--fullscreen", "", "start full screen", Switch(&CommandLineOptions::fullscreen)},
        {"--mute", "", "no sound", Switch(&CommandLineOptions::mute)},
        {"--trace-every", "N", "print the battle's state as one JSON line every N ticks and at the end",
         Number(&CommandLineOptions::traceEvery, 1)},
        {"--help", "", "show this text and exit", Switch(&CommandLineOptions::help)},
    };
    return flags;
}

const FlagSpec* FindFlag(std::string_view name) {
    for (const FlagSpec& f : Flags())
        if (f.name == name) return &f;
    return nullptr;
}

}  // namespace

CommandLineParse ParseCommandLine(std::span<const std::string_view> args) {
    CommandLineParse out;
    std::set<std::string_view> seen;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::optional<std::string_view> inlineValue;
        if (const size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        const FlagSpec* flag = FindFlag(arg);
        if (!flag) {
            out.error = arg.starts_with("-") ? "unknown option " + std::string(arg)
                                             : "unexpected argument \"" + std::string(arg) + "\"";
            return out;
        }
        if (!seen.insert(flag->name).second) {
            out.error = std::string(flag->name) + " is given more than once";
            return out;
        }
        std::string_view value;
        if (flag->valueName.empty()) {
            if (inlineValue) {
                out.error = std::string(flag->name) + " takes no value";
                return out;
            }
        } else if (inlineValue) {
            value = *inlineValue;
        } else {
            // A following flag is not a value: "--scene --headless" lacks the scene's name.
            if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
                out.error = std::string(flag->name) + " needs a value (" + std::string(flag->valueName) + ")";
                return out;
            }
            value = args[++i];
        }
        if (std::string problem = flag->set(out.options, value); !problem.empty()) {
            out.error = std::string(flag->name) + " " + problem;
            return out;
        }
    }
    return out;
}

CommandLineParse ParseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return ParseCommandLine(std::span<const std::string_view>(args));
}

std::string CheckCommandLine(const CommandLineOptions& options,
                             const std::function<bool(std::string_view)>& hasScene) {
    if (!options.scene.empty() && !hasScene(options.scene))
        return "there is no scene named \"" + options.scene + "\"";
    if (!options.inputPath.empty()) {
        std::error_code ec;
        std::ifstream in(options.inputPath, std::ios::binary);
        if (!std::filesystem::is_regular_file(options.inputPath, ec) || !in)
            return "--input: cannot read the input log \"" + options.inputPath + "\"";
    }
    if (!options.inputPath.empty() && options.inputPath == options.recordPath)
        return "--input and --record name the same file";
    if (!options.recordPath.empty()) {
        // Found out now rather than after the run, when the recording would be lost.
        std::error_code ec;
        std::ofstream out(options.recordPath, std::ios::binary | std::ios::app);
        if (!out || std::filesystem::is_directory(options.recordPath, ec))
            return "--record: cannot write the input log \"" + options.recordPath + "\"";
    }
    return {};
}

std::string Usage(std::string_view program, std::span<const std::string> scenes) {
    std::string text = "Tidekeep (深海守城)\n\nusage: " + std::string(program) + " [options]\n\noptions:\n";
    for (const FlagSpec& f : Flags()) {
        std::string left = "  " + std::string(f.name);
        if (!f.valueName.empty()) left += " " + std::string(f.valueName);
        if (left.size() < 24)
            left.resize(24, ' ');
        else
            left += "  ";
        text += left + std::string(f.help) + "\n";
    }
    if (!scenes.empty()) {
        text += "\nscenes:";
        for (const std::string& s : scenes) text += " " + s;
        text += "\n";
    }
    text += "\nexit status: 0 done, 1 could not start or finish, 2 bad arguments\n";
    return text;
}

}  // namespace reef::platform
