// The command line: good arguments parse into options; bad ones are refused with a message, and the
// real program exits with status 2 and its usage for each of them.
#include "platform/sdl/command_line.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <ostream>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/platform/run_tidekeep.h"

namespace reef::platform {
namespace {

// Arguments are tested at three depths: Parse hands lists to ParseCommandLine, CheckCommandLine
// judges options already filled in, and RunProgram starts the real executable with a whole
// argument string. The parser and the check report a problem as text, empty when there is none,
// while the program reports it by exit status and output. Both tables of bad arguments pair an
// input with a fragment that the message must contain, so the wording around that fragment is free
// to change. The tests share no state.
CommandLineParse Parse(std::vector<std::string_view> args) {
    return ParseCommandLine(std::span<const std::string_view>(args));
}

TEST(CommandLine, ParsesEveryFlag) {
    // The list mixes both ways of giving a value: "--frames=120" in one argument, the others as a
    // flag followed by its value. Bare flags stand between them, so a --headless that swallowed
    // its neighbour would lose the 120.
    const CommandLineParse p = Parse(
        {"--scene", "showcase", "--seed",       "42",      "--headless",      "--frames=120", "--screenshot",
         "out.png", "--record", "rec.txt",      "--input", "in.txt",          "--data-dir",   "/tmp/d",
         "--font",  "f.ttf",    "--fullscreen", "--mute",  "--export-sounds", "snd"});
    ASSERT_TRUE(p.ok()) << p.error;
    const CommandLineOptions& o = p.options;
    EXPECT_EQ(o.scene, "showcase");
    // The seed is an optional, and an empty optional is unequal to any number, so this also fails
    // if --seed was never stored.
    EXPECT_EQ(o.seed, 42u);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120u);
    EXPECT_EQ(o.screenshotPath, "out.png");
    EXPECT_EQ(o.recordPath, "rec.txt");
    EXPECT_EQ(o.inputPath, "in.txt");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.fontPath, "f.ttf");
    EXPECT_EQ(o.exportSoundsDir, "snd");
    EXPECT_TRUE(o.fullscreen);
    EXPECT_TRUE(o.mute);
    EXPECT_FALSE(o.help);
}

TEST(CommandLine, NothingGivenMeansDefaults) {
    const CommandLineParse p = Parse({});
    ASSERT_TRUE(p.ok());
    EXPECT_TRUE(p.options.scene.empty());
    // Absence has to differ from every number: 0 is a valid seed and could not double as "not
    // given".
    EXPECT_FALSE(p.options.seed.has_value());
    EXPECT_FALSE(p.options.frames.has_value());
    EXPECT_FALSE(p.options.headless);
}

TEST(CommandLine, AutoplayTakesFullOrStartAndNothingMeansFull) {
    // An empty mode means that autoplay is off. The value after --autoplay may be left out, so the
    // rows cover what can follow it: nothing, another flag, or a mode, either as the next argument
    // or after "=".
    const struct {
        std::vector<std::string_view> args;
        const char* mode;
    } cases[] = {
        {{}, ""},
        {{"--autoplay"}, "full"},
        {{"--autoplay", "--headless"}, "full"},
        {{"--autoplay", "start"}, "start"},
        {{"--autoplay=start", "--headless"}, "start"},
        {{"--autoplay", "full"}, "full"},
    };
    for (const auto& c : cases) {
        const CommandLineParse p = Parse(c.args);
        ASSERT_TRUE(p.ok()) << p.error;
        EXPECT_EQ(p.options.autoplay, c.mode);
        // Two rows match, with and without an explicit mode. In both, --headless must still count
        // as a flag and not be used up as the mode. The size is tested first because shorter rows
        // have no args[1].
        if (c.args.size() == 2 && c.args[1] == "--headless") {
            EXPECT_TRUE(p.options.headless);
        }
    }
}

TEST(CommandLine, CheckRefusesAutoplayWithAnInputLog) {
    CommandLineOptions o;
    o.autoplay = "full";
    o.inputPath = "/no/such/input.log";
    // Every scene name is accepted here and the input file does not exist, yet the message must be
    // about the two flags together rather than the missing file.
    const std::string problem = CheckCommandLine(o, [](std::string_view) { return true; });
    EXPECT_NE(problem.find("--autoplay and --input"), std::string::npos) << problem;
}

TEST(CommandLine, SeedTakesTheFullUnsignedRange) {
    // This is 2^64 - 1, the largest 64-bit unsigned value; a number beyond it belongs to the "too
    // large" row of the table below.
    const CommandLineParse p = Parse({"--seed", "18446744073709551615"});
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(p.options.seed, 18446744073709551615ull);
    EXPECT_TRUE(Parse({"--seed", "0"}).ok());
}

// The views point at string literals, which live as long as the program, so the copies that
// GoogleTest keeps of each row stay valid.
struct BadArgs {
    std::vector<std::string_view> args;
    const char* mentions;  // the error names what is wrong
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadArgs.
// The brackets make an empty argument visible: {"--screenshot", ""} prints as [--screenshot] [].
void PrintTo(const BadArgs& c, std::ostream* os) {
    for (std::string_view a : c.args) *os << "[" << a << "] ";
}

class CommandLineRejects : public ::testing::TestWithParam<BadArgs> {};

TEST_P(CommandLineRejects, WithAMessage) {
    const CommandLineParse p = Parse(GetParam().args);
    EXPECT_FALSE(p.ok());
    EXPECT_NE(p.error.find(GetParam().mentions), std::string::npos) << p.error;
}

// Several rows guard one boundary each. "--scene --headless" must not take a flag as the scene
// name, "12x" and "1.5" must not be read as far as their digits go, "+3" is refused although it is
// a number, and "Start" shows that modes are case-sensitive.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineRejects,
    ::testing::Values(
        BadArgs{{"--bogus"}, "--bogus"}, BadArgs{{"-x"}, "-x"}, BadArgs{{"stray"}, "stray"},
        BadArgs{{"--scene"}, "--scene"}, BadArgs{{"--scene", "--headless"}, "--scene"},
        BadArgs{{"--seed", "abc"}, "abc"}, BadArgs{{"--seed", "-3"}, "-3"}, BadArgs{{"--seed", "+3"}, "+3"},
        BadArgs{{"--seed", "12x"}, "12x"}, BadArgs{{"--seed", "1.5"}, "1.5"}, BadArgs{{"--seed="}, "--seed"},
        BadArgs{{"--seed", "99999999999999999999999"}, "too large"}, BadArgs{{"--frames", "-1"}, "-1"},
        BadArgs{{"--frames", "0"}, "at least 1"}, BadArgs{{"--frames"}, "--frames"},
        BadArgs{{"--headless=yes"}, "no value"}, BadArgs{{"--headless", "--headless"}, "more than once"},
        BadArgs{{"--screenshot", ""}, "non-empty"}, BadArgs{{"--trace-every", "0"}, "at least 1"},
        BadArgs{{"--trace-every", "x"}, "x"}, BadArgs{{"--trace-every", "-600"}, "-600"},
        BadArgs{{"--trace-every"}, "--trace-every"}, BadArgs{{"--autoplay", "fast"}, "\"fast\""},
        BadArgs{{"--autoplay="}, "\"full\" or \"start\""}, BadArgs{{"--autoplay", "Start"}, "Start"},
        BadArgs{{"--autoplay", "--autoplay"}, "more than once"}));

TEST(CommandLine, CheckRefusesUnknownSceneUnreadableInputAndUnwritableRecord) {
    const auto known = [](std::string_view s) { return s == "showcase"; };
    // One options object is reused, and each faulty field is cleared or replaced before the next
    // is set, so every expected message comes from a single mistake.
    CommandLineOptions o;
    o.scene = "showcase";
    EXPECT_EQ(CheckCommandLine(o, known), "");
    o.scene = "nowhere";
    EXPECT_NE(CheckCommandLine(o, known).find("nowhere"), std::string::npos);
    o.scene.clear();
    o.inputPath = "/no/such/dir/input.log";
    EXPECT_NE(CheckCommandLine(o, known).find("/no/such/dir/input.log"), std::string::npos);
    // The path exists, so testing for existence alone would let it through.
    o.inputPath = std::filesystem::temp_directory_path().string();  // a directory is not a log
    EXPECT_NE(CheckCommandLine(o, known).find("--input"), std::string::npos);
    o.inputPath.clear();
    o.recordPath = "/no/such/dir/record.log";
    EXPECT_NE(CheckCommandLine(o, known).find("--record"), std::string::npos);
}

TEST(CommandLine, UsageListsEveryFlagAndTheScenes) {
    const std::vector<std::string> scenes = {"showcase", "battle"};
    const std::string usage = Usage("tidekeep", scenes);
    for (const char* flag : {"--scene", "--seed", "--headless", "--frames", "--screenshot", "--export-sounds",
                             "--record", "--input", "--data-dir", "--font", "--fullscreen", "--mute",
                             "--help", "--trace-every", "--autoplay"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
    EXPECT_NE(usage.find("battle"), std::string::npos);
}

// --- the real program ---------------------------------------------------------------------------------

using RunResult = tidekeep_test::ProgramRun;  // stdout and stderr together

RunResult RunProgram(const std::string& args) {
    return tidekeep_test::RunTidekeep(args);
}

// The first string of the pair is the arguments, the second a text that the output must contain.
class ProgramRejects : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(ProgramRejects, WithStatusTwoAndTheUsage) {
    // The data folder comes after the arguments under test, so the "--seed" row really runs
    // "--seed --data-dir ...", where the missing value is followed by another flag.
    const RunResult r = RunProgram(std::string(GetParam().first) + " --data-dir " +
                                   (std::filesystem::temp_directory_path() / "tidekeep_cli_test").string());
    EXPECT_EQ(r.status, kExitUsage) << r.output;
    EXPECT_NE(r.output.find(GetParam().second), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("usage:"), std::string::npos) << r.output;
}

// std::pair deduces const char* from the literals, which matches the fixture's parameter type
// without spelling it out.
INSTANTIATE_TEST_SUITE_P(
    Table, ProgramRejects,
    ::testing::Values(std::pair{"--bogus", "--bogus"}, std::pair{"--seed", "--seed"},
                      std::pair{"--seed ten", "ten"}, std::pair{"--frames -5", "-5"},
                      std::pair{"--headless --scene atlantis", "atlantis"},
                      std::pair{"--headless --input /no/such/input.log", "/no/such/input.log"},
                      std::pair{"--trace-every 0", "at least 1"}, std::pair{"--trace-every 1.5", "1.5"},
                      std::pair{"extra", "extra"}, std::pair{"--headless --autoplay now", "now"},
                      std::pair{"--headless --autoplay --input /no/such/input.log",
                                "--autoplay and --input"}));

TEST(Program, RefusesAMalformedInputLogNamingTheLine) {
    const std::filesystem::path log = std::filesystem::temp_directory_path() / "tidekeep_bad_input.log";
    {
        std::ofstream out(log);
        out << "1 pointer 10 10\n2 key NoSuchKey down\n";
    }
    const RunResult r = RunProgram("--headless --frames 1 --input " + log.string());
    EXPECT_EQ(r.status, kExitUsage) << r.output;
    EXPECT_NE(r.output.find("line 2"), std::string::npos) << r.output;
    // The checks above are EXPECTs, which do not leave the test, so the file is removed even when
    // one fails.
    std::filesystem::remove(log);
}

TEST(Program, HelpExitsZeroWithTheUsage) {
    const RunResult r = RunProgram("--help");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("--screenshot"), std::string::npos);
    // A scene name in the output shows that the program passes its own scene list to the usage
    // text.
    EXPECT_NE(r.output.find("showcase"), std::string::npos);
}

}  // namespace
}  // namespace reef::platform
