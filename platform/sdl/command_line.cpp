/*
 * Turns the program's arguments into CommandLineOptions by way of one table of flags, which also
 * supplies the usage text. ParseCommandLine looks each argument up in the table, works out its
 * value and calls the flag's setter, stopping at the first problem. The checks work on options
 * already parsed: CheckCommandLine looks for flags that conflict and paths that cannot serve, and
 * CheckScreenshotCanBeWritten takes a fuller look at the screenshot's path. Setters and checks
 * report alike: an empty string means success, anything else is the message.
 */
#include "platform/sdl/command_line.h"

#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <set>

#include "engine/app/text_words.h"

namespace reef::platform {
namespace {

namespace fs = std::filesystem;

// A path or a value as shown in a message: whole unless it is very long.
std::string Quoted(std::string_view text) {
    return QuoteWord(text, 256);
}

using Setter = std::function<std::string(CommandLineOptions&, std::string_view value)>;

// One flag: its name, the name of its value (empty for a switch), its help line and what it sets. A flag
// with a default value may be given without one: the setter gets the default.
struct FlagSpec {
    // The views in a FlagSpec point at the string literals in Flags, which last as long as the
    // program.
    std::string_view name;
    std::string_view valueName;
    std::string_view help;
    // Returns an empty string, or the rest of a sentence that ParseCommandLine puts after the
    // flag's name, as in "--scene needs a non-empty value".
    Setter set;
    // Empty means that the value is required.
    std::string_view defaultValue = {};
};

// The setter ignores its value: ParseCommandLine refuses "--mute=1" before it gets this far.
Setter Switch(bool CommandLineOptions::*field) {
    return [field](CommandLineOptions& o, std::string_view) {
        o.*field = true;
        return std::string();
    };
}

Setter Text(std::string CommandLineOptions::*field) {
    return [field](CommandLineOptions& o, std::string_view v) {
        // Both "--scene=" and an empty argument after "--scene" arrive here as an empty value.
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
        // An empty value leaves ptr at end, so it needs its own test, while "3x" stops ptr at the
        // x. A number too large has all its digits consumed, so it passes here and shows only in
        // ec.
        if (v.empty() || v.front() < '0' || v.front() > '9' || ptr != end)
            return "needs a whole number, not " + QuoteWord(v);
        // 18446744073709551616 is one more than a uint64_t holds. from_chars then leaves n at 0,
        // so without this test --seed would quietly take 0 and --frames would call the number too
        // small.
        if (ec == std::errc::result_out_of_range) return "has a number too large: " + QuoteWord(v);
        if (n < minimum) return "needs a number of at least " + std::to_string(minimum);
        o.*field = n;
        return std::string();
    };
}

// A list of words separated by commas ("units,sounds"): no empty word, none twice.
Setter WordList(std::vector<std::string> CommandLineOptions::*field) {
    return [field](CommandLineOptions& o, std::string_view v) {
        std::vector<std::string> words;
        size_t start = 0;
        // The loop must also run with start equal to the size: after the comma of "units," start
        // is 6, the size too, and the empty last word is refused. An empty list is refused the
        // same way.
        while (start <= v.size()) {
            // find gives npos, the largest size_t, when no comma is left, and min turns that into
            // the end of the text. "units,sounds" yields characters 0 to 5, then 6 to 12; start
            // becomes 13 and the loop ends.
            const size_t comma = std::min(v.find(',', start), v.size());
            const std::string_view word = v.substr(start, comma - start);
            if (word.empty()) return "needs words separated by commas, not " + QuoteWord(v);
            for (const std::string& seen : words)
                if (seen == word) return "names " + QuoteWord(word) + " twice";
            words.emplace_back(word);
            start = comma + 1;
        }
        // Assigned only once the whole list has passed, so a refused list leaves the field as it
        // was.
        o.*field = std::move(words);
        return std::string();
    };
}

// One of a few words.
Setter OneOf(std::string CommandLineOptions::*field, std::vector<std::string_view> words) {
    // The words are captured by copy because the setter outlives this call; the text they view
    // must outlive the setter, as literals do.
    return [field, words](CommandLineOptions& o, std::string_view v) {
        for (std::string_view w : words)
            if (v == w) {
                o.*field = std::string(v);
                return std::string();
            }
        std::string names;
        // Joins the choices for the message: two words read "A or B", three read "A, B or C".
        for (size_t i = 0; i < words.size(); ++i)
            names += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + QuoteWord(words[i]);
        return "takes " + names + ", not " + QuoteWord(v);
    };
}

// Built on the first call and then kept unchanged, so the pointers FindFlag returns stay valid.
// Usage prints the flags in this order.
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
        {"--fullscreen", "", "start full screen (F11 switches at any time)",
         Switch(&CommandLineOptions::fullscreen)},
        {"--mute", "", "no sound", Switch(&CommandLineOptions::mute)},
        {"--trace-every", "N", "print the battle's state as one JSON line every N ticks and at the end",
         Number(&CommandLineOptions::traceEvery, 1)},
        {"--trace-detail", "LIST", "add to each trace line: units, sounds, spawns (comma separated)",
         WordList(&CommandLineOptions::traceDetail)},
        {"--autoplay", "[start]",
         "the built-in player plays (start: only the start of a battle), in memory unless --data-dir",
         OneOf(&CommandLineOptions::autoplay, {"full", "start"}), "full"},
        {"--help", "", "show this text and exit", Switch(&CommandLineOptions::help)},
    };
    return flags;
}

// Matches the whole name, dashes included, so an abbreviation finds nothing and gives null.
const FlagSpec* FindFlag(std::string_view name) {
    for (const FlagSpec& f : Flags())
        if (f.name == name) return &f;
    return nullptr;
}

}  // namespace

// Expects the arguments without the program's name. After an error, the options still hold what
// the earlier flags set, so look at the error first.
CommandLineParse ParseCommandLine(std::span<const std::string_view> args) {
    CommandLineParse out;
    std::set<std::string_view> seen;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::optional<std::string_view> inlineValue;
        // Only the first '=' splits: "--record=a=b" has the value "a=b". After "--scene="
        // inlineValue is set but empty, which differs from no value given.
        if (const size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        const FlagSpec* flag = FindFlag(arg);
        if (!flag) {
            out.error = arg.starts_with("-") ? "unknown option " + QuoteWord(arg)
                                             : "unexpected argument " + QuoteWord(arg);
            return out;
        }
        // Keeps the table's name rather than the argument as typed, so "--seed=1 --seed 2" counts
        // as a repeat.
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
            const bool none = i + 1 >= args.size() || args[i + 1].starts_with("--");
            // "--autoplay --mute" takes the default "full", while "--autoplay start" takes the
            // next word. One dash does not make a flag here: "--seed -3" passes "-3" on for the
            // setter to refuse. A value that begins with two dashes has to be written with '='.
            if (none && !flag->defaultValue.empty()) {
                value = flag->defaultValue;
            } else if (none) {
                out.error = std::string(flag->name) + " needs a value (" + std::string(flag->valueName) + ")";
                return out;
            } else {
                // Moves i past the value, or the loop would read it as the next flag.
                value = args[++i];
            }
        }
        if (std::string problem = flag->set(out.options, value); !problem.empty()) {
            out.error = std::string(flag->name) + " " + problem;
            return out;
        }
    }
    return out;
}

// Skips argv[0], the program's name. The views only borrow argv's text, but the setters copy what
// they keep, so the options do not depend on argv afterwards.
CommandLineParse ParseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return ParseCommandLine(std::span<const std::string_view>(args));
}

namespace {

// The checks below only look at what a path names (stat, access): none opens it, so a pipe never blocks.

// An input: an existing, readable regular file. With `mayBeMissing`, only a path that names something
// other than a file is refused here (a missing font is found out at start, as a run that cannot start).
std::string CheckInputFile(std::string_view flag, const std::string& path, std::string_view what,
                           bool mayBeMissing) {
    std::error_code ec;
    // Follows links, so a link to a regular file counts as one. With ec given, a failed lookup
    // does not throw but yields a status for which exists is false.
    const fs::file_status st = fs::status(path, ec);
    const std::string head = std::string(flag) + ": " + Quoted(path);
    if (!fs::exists(st))
        return mayBeMissing ? std::string() : head + " does not exist (" + std::string(what) + " is a file)";
    if (fs::is_directory(st)) return head + " is a folder, not " + std::string(what);
    if (!fs::is_regular_file(st))
        return head + " is not a regular file (a pipe or a device), not " + std::string(what);
    // With mayBeMissing this test is skipped, so an unreadable font passes here just as a missing
    // one does.
    if (!mayBeMissing && ::access(path.c_str(), R_OK) != 0)
        return head + ": cannot read " + std::string(what);
    return {};
}

// An output: an existing, writable regular file, or a new one in an existing, writable folder. Without
// `folderToo` only a path that names something other than a file is refused.
std::string CheckOutputFile(std::string_view flag, const std::string& path, std::string_view what,
                            bool folderToo) {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    const std::string head = std::string(flag) + ": " + Quoted(path);
    if (fs::is_directory(st)) return head + " is a folder; " + std::string(what) + " needs a file name";
    if (fs::exists(st) && !fs::is_regular_file(st))
        return head + " is not a regular file (a pipe or a device); " + std::string(what) + " needs a file";
    // CheckCommandLine passes false for the screenshot and stops here; CheckScreenshotCanBeWritten
    // passes true and goes on to the permissions and the folder.
    if (!folderToo) return {};
    if (fs::exists(st)) {
        if (::access(path.c_str(), W_OK) != 0) return head + " cannot be written";
        return {};
    }
    // A bare name such as "out.png" has no parent path, so the current folder is checked in its
    // place.
    const fs::path folder = fs::path(path).has_parent_path() ? fs::path(path).parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec))
        return head + ": the folder " + Quoted(folder.string()) + " does not exist";
    // Making a new file takes both write and search permission on its folder.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return head + ": no file can be made in the folder " + Quoted(folder.string());
    return {};
}

// A folder that exists or can be made.
std::string CheckFolder(std::string_view flag, const std::string& path) {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    // A missing path passes, as the folder is not made here.
    if (fs::exists(st) && !fs::is_directory(st))
        return std::string(flag) + ": " + Quoted(path) + " is not a folder";
    return {};
}

// Two paths for one file, however they are spelled (a "./", a link, a second name of the same file).
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    // When both exist the file system compares the files themselves, so two hard links to one file
    // match although their paths differ.
    if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
    // At least one file is still to be made, so the paths are compared instead. weakly_canonical
    // resolves links in the part that exists and tidies the rest, which makes "./run.log" and
    // "run.log" equal.
    const fs::path ca = fs::weakly_canonical(fs::absolute(a, ec), ec);
    const fs::path cb = fs::weakly_canonical(fs::absolute(b, ec), ec);
    return !ec && ca == cb;
}

}  // namespace

// Returns the first problem found, or an empty string. Conflicts between the options come first,
// then each path alone, then pairs of paths, and the folders last.
std::string CheckCommandLine(const CommandLineOptions& options,
                             const std::function<bool(std::string_view)>& hasScene) {
    if (!options.scene.empty() && !hasScene(options.scene))
        return "there is no scene named " + QuoteWord(options.scene);
    if (!options.traceDetail.empty() && !options.traceEvery)
        return "--trace-detail needs --trace-every (the lines it adds to)";
    if (!options.autoplay.empty() && !options.inputPath.empty())
        return "--autoplay and --input both give the game its input: use one of them";
    // A missing font and a screenshot that cannot be made are found out at start too, but as a run
    // that cannot start (status 1) rather than as bad arguments.
    struct PathOption {
        std::string_view flag;
        // Refers to the string inside options, so nothing is copied and the table must not outlive
        // options.
        const std::string& path;
        bool output;
        std::string_view what;
        // True asks for the strict check. It goes to CheckOutputFile as folderToo but to
        // CheckInputFile inverted, as mayBeMissing, so false is the lenient choice for both.
        bool wholeCheck;
    };
    const PathOption paths[] = {
        {"--input", options.inputPath, false, "an input log", true},
        {"--font", options.fontPath, false, "a font file", false},
        {"--record", options.recordPath, true, "the input log", true},
        {"--screenshot", options.screenshotPath, true, "the screenshot", false},
    };
    for (const PathOption& p : paths) {
        if (p.path.empty()) continue;
        std::string problem = p.output ? CheckOutputFile(p.flag, p.path, p.what, p.wholeCheck)
                                       : CheckInputFile(p.flag, p.path, p.what, !p.wholeCheck);
        if (!problem.empty()) return problem;
    }
    // A file written must not be one read or another one written, whatever the spelling.
    for (size_t i = 0; i < std::size(paths); ++i) {
        // Starting at i + 1 takes each pair once, six for four paths. The pair of --input and
        // --font is passed over, since two files that are only read may be the same.
        for (size_t j = i + 1; j < std::size(paths); ++j) {
            const PathOption& a = paths[i];
            const PathOption& b = paths[j];
            if (a.path.empty() || b.path.empty() || (!a.output && !b.output)) continue;
            if (SameFile(a.path, b.path))
                return std::string(a.flag) + " and " + std::string(b.flag) + " name the same file (" +
                       Quoted(a.path) + " and " + Quoted(b.path) + ")";
        }
    }
    // Folders stay out of the table above: they need only be folders or missing, and they take no
    // part in the comparison of files.
    for (const auto& [flag, path] :
         {std::pair<std::string_view, const std::string&>{"--data-dir", options.dataDir},
          {"--export-sounds", options.exportSoundsDir}}) {
        if (path.empty()) continue;
        if (std::string problem = CheckFolder(flag, path); !problem.empty()) return problem;
    }
    return {};
}

// Refuses what CheckCommandLine lets through: a screenshot path in a missing or unwritable folder,
// or an existing file that cannot be written.
std::string CheckScreenshotCanBeWritten(const CommandLineOptions& options) {
    if (options.screenshotPath.empty()) return {};
    return CheckOutputFile("--screenshot", options.screenshotPath, "the screenshot", true);
}

std::string Usage(std::string_view program, std::span<const std::string> scenes) {
    std::string text = "Tidekeep (深海守城)\n\nusage: " + std::string(program) + " [options]\n\noptions:\n";
    for (const FlagSpec& f : Flags()) {
        std::string left = "  " + std::string(f.name);
        if (!f.valueName.empty()) left += " " + std::string(f.valueName);
        // Pads the left part so that the help texts line up: "  --mute" has 8 characters and gets
        // 16 spaces. A part of 24 characters or more gets two spaces, which keeps it apart from
        // its help.
        if (left.size() < 24)
            left.resize(24, ' ');
        else
            left += "  ";
        text += left + std::string(f.help) + "\n";
    }
    // The caller supplies the scene names; with none, the heading is left out too.
    if (!scenes.empty()) {
        text += "\nscenes:";
        for (const std::string& s : scenes) text += " " + s;
        text += "\n";
    }
    text += "\nexit status: 0 done, 1 could not start or finish, 2 bad arguments\n";
    return text;
}

}  // namespace reef::platform
