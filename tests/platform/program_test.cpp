// The real program, headless: a screenshot of the showcase is a picture of the scene (not an empty
// frame), an input log played with --input is recorded unchanged by --record and a recording alone
// replays its game, the sound bank exports as WAV files; the files it is given are checked before
// anything is opened, and a file it cannot write whole fails the run without leaving a cut-off one.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/input_log.h"
#include "tests/platform/run_tidekeep.h"

namespace {

namespace fs = std::filesystem;

// Each test starts the real executable through a shell, waits for it, and judges it by exit
// status, captured output and the files it leaves. RunShell builds the command line and fills this
// result; RunTidekeep is its plain form. The fixture gives every test an empty folder, from which
// the data folder and the other scratch paths are derived, and removes it afterwards. Tests that
// parse the trace keep standard error out of the output, because each line must be JSON. The
// replay tests compare two runs and rely on equal seed and input giving equal trace lines.
struct Result {
    int status = -1;
    std::string output;
};

// Runs `shell` (shell commands before the program, such as limits), then the program with `args` through
// `launcher` (by default the suite's time limit, so that a run that hangs fails), and `redirect`; the output
// is what the redirection leaves on the pipe.
Result RunShell(const std::string& shell, const std::string& args, const std::string& redirect = "2>&1",
                const std::string& launcher = "timeout " + std::to_string(tidekeep_test::kTimeLimitSeconds)) {
    // The prefix is pasted in front of exec, so it must be empty or end with a semicolon; limits
    // and ignored signals set there carry over to the program. exec replaces the shell, so the
    // status is the launcher's own. The shell splits the arguments, so paths in them must not
    // contain spaces. The dummy drivers do without a display or a sound device.
    const std::string cmd = "export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy; " + shell + " exec " +
                            launcher + " " + std::string(TIDEKEEP_EXE) + " " + args + " " + redirect;
    Result r;
    FILE* pipe = popen(cmd.c_str(), "r");
    // The output is read to its end before pclose; closing the pipe earlier would make the
    // program's later writes fail.
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) r.output.append(buf.data(), n);
    const int raw = pclose(pipe);
    // The exit code means something only after a normal exit; an end by signal becomes -1, which
    // no expected status equals.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // The note lets a failed check show a hang apart from an ordinary error, since most checks
    // print the output.
    if (r.status == tidekeep_test::kTimedOut)
        r.output += "\n(the program did not finish in time and was stopped)";
    return r;
}

// No shell prefix, both output streams merged, and the suite's time limit.
Result RunTidekeep(const std::string& args) {
    return RunShell("", args);
}

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string, so
// a missing file and an empty one look alike here.
std::string Bytes(const fs::path& p) {
    std::stringstream s;
    s << std::ifstream(p, std::ios::binary).rdbuf();
    return s.str();
}

// Every name in a folder, sorted.
std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // A directory iterator promises no order, and callers compare two listings for equality.
    std::sort(names.begin(), names.end());
    return names;
}

class HeadlessProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        // A folder of this run's own: other checkouts of the project may run the same tests at once.
        dir = fs::temp_directory_path() /
              ("tidekeep_program_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
               std::to_string(getpid()));
        // Process ids are reused, so a folder left by an interrupted run could carry the same
        // name; its files must not mix with this run's.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The fixed seed makes runs repeatable. Tests about where the seed comes from build their own
    // arguments instead.
    std::string Common() const { return "--headless --seed 5 --data-dir " + (dir / "data").string(); }

    fs::path dir;
};

TEST_F(HeadlessProgram, TracePrintsAJsonLineEveryNTicksAndAtTheEnd) {
    // Standard output only: the log goes to standard error.
    const Result run = RunShell("", Common() + " --scene spine --frames 130 --trace-every 60", "2>/dev/null");
    ASSERT_EQ(run.status, 0) << run.output;
    std::istringstream lines(run.output);
    std::vector<uint64_t> ticks;
    for (std::string line; std::getline(lines, line);) {
        // The parser throws on text that is not JSON, so a stray log line on standard output fails
        // the test as well.
        const auto j = nlohmann::json::parse(line);
        ticks.push_back(j.at("tick").get<uint64_t>());
        EXPECT_EQ(j.at("scene"), "spine");
        EXPECT_EQ(j.at("started"), true);
        EXPECT_EQ(j.at("wave"), 1);
    }
    // With 130 frames and a step of 60, lines are due at 60 and 120, and the end of the run adds
    // 130.
    EXPECT_EQ(ticks, (std::vector<uint64_t>{60, 120, 130}));
}

TEST_F(HeadlessProgram, TraceDetailAddsUnitsSoundsAndSpawnsOnlyWhenAsked) {
    const std::string run = Common() + " --scene skirmish --frames 900 --trace-every 300";
    const Result plain = RunShell("", run, "2>/dev/null");
    const Result detailed = RunShell("", run + " --trace-detail units,sounds,spawns", "2>/dev/null");
    ASSERT_EQ(plain.status, 0) << plain.output;
    ASSERT_EQ(detailed.status, 0) << detailed.output;
    std::istringstream a(plain.output), b(detailed.output);
    int lines = 0;
    // The loop stops at the shorter output and counts pairs of lines, so the count below also
    // catches a run that printed too little.
    for (std::string pl, dl; std::getline(a, pl) && std::getline(b, dl); ++lines) {
        auto p = nlohmann::json::parse(pl), d = nlohmann::json::parse(dl);
        EXPECT_FALSE(p.contains("units") || p.contains("sounds") || p.contains("spawns")) << pl;
        // Indexing a missing key of a non-const object inserts null, which is not an array, so an
        // absent section fails here rather than throwing.
        for (const char* key : {"units", "sounds", "spawns"}) EXPECT_TRUE(d[key].is_array()) << key;
        // The rest of the line is the same battle.
        for (const char* key : {"units", "sounds", "spawns"}) d.erase(key);
        EXPECT_EQ(p, d);
    }
    // 900 frames at a step of 300 give ticks 300, 600 and 900; the last tick is also the end of
    // the run and must not be printed twice.
    EXPECT_EQ(lines, 3);
    // Each row breaks one rule of the list: it needs --trace-every, takes known names only, allows
    // no empty item between commas, and no repeats.
    for (const auto& [args, mentions] :
         {std::pair{" --trace-detail units", "needs --trace-every"},
          std::pair{" --trace-every 10 --trace-detail units,fins", "fins"},
          std::pair{" --trace-every 10 --trace-detail units,,sounds", "commas"},
          std::pair{" --trace-every 10 --trace-detail units,units", "twice"}}) {
        const Result r = RunTidekeep(Common() + " --frames 2" + args);
        EXPECT_EQ(r.status, 2) << args << ": " << r.output;
        EXPECT_NE(r.output.find(mentions), std::string::npos) << r.output;
    }
}

TEST_F(HeadlessProgram, HeadlessScreenshotShowsTheScene) {
    const fs::path png = dir / "shot.png";
    const Result r = RunTidekeep(Common() + " --scene showcase --frames 30 --screenshot " + png.string());
    ASSERT_EQ(r.status, 0) << r.output;
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The pixel loop reads four bytes per pixel, so the picture is converted from whatever format
    // the PNG loaded as. The loaded surface is freed before the result is checked, so a failed
    // conversion does not leak it.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 1800);
    EXPECT_EQ(s->h, 900);
    // A drawn scene has many colours; an empty or failed frame has one or two.
    std::set<uint32_t> colours;
    // Every seventh pixel both ways gives 258 columns by 129 rows, about 33,000 samples, plenty
    // for the colour count. Rows are reached through the pitch because they may be padded.
    for (int y = 0; y < s->h; y += 7)
        for (int x = 0; x < s->w; x += 7)
            colours.insert(*reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                              y * s->pitch + x * 4));
    SDL_FreeSurface(s);
    EXPECT_GT(colours.size(), 200u);
}

TEST_F(HeadlessProgram, UnwritableScreenshotFailsWithStatusOne) {
    const Result r = RunTidekeep(Common() + " --frames 2 --screenshot /no/such/dir/shot.png");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("/no/such/dir/shot.png"), std::string::npos) << r.output;
}

TEST_F(HeadlessProgram, TheScreenshotsFolderIsCheckedBeforeTheRun) {
    // Found out at start: the run does not play its frames (nor print their trace) for nothing.
    const Result r = RunTidekeep(Common() + " --scene spine --frames 600 --trace-every 60 --screenshot " +
                                 (dir / "missing" / "shot.png").string());
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("does not exist"), std::string::npos) << r.output;
    // Standard output is merged in, so a single trace line would show up here.
    EXPECT_EQ(r.output.find("\"tick\""), std::string::npos) << r.output;
}

TEST_F(HeadlessProgram, InputLogPlaysAndIsRecordedUnchanged) {
    const std::string log =
        "3 pointer 900 450\n"
        "4 pointer 900 450 down\n"
        "6 pointer 910.5 455 up\n"
        "8 key L down\n"
        "9 key L up\n"
        "12 wheel -1\n";
    const fs::path in = dir / "in.log", out = dir / "out.log";
    // The temporary stream closes at the end of the statement, so the log is complete before the
    // program starts. The 20 frames reach past the last event at 12, so all of them are played.
    std::ofstream(in) << log;
    const Result r =
        RunTidekeep(Common() + " --frames 20 --input " + in.string() + " --record " + out.string());
    ASSERT_EQ(r.status, 0) << r.output;
    std::stringstream recorded;
    recorded << std::ifstream(out).rdbuf();
    const reef::InputLogParse want = reef::ParseInputLog(log);
    const reef::InputLogParse got = reef::ParseInputLog(recorded.str());
    ASSERT_TRUE(got.ok()) << recorded.str();
    // Parsed events are compared rather than text, so a comment line or another spelling of a
    // number in the recording does not matter.
    EXPECT_EQ(got.events, want.events) << recorded.str();
}

TEST_F(HeadlessProgram, APathOptionNamingAPipeOrAFolderIsAUsageErrorAndNothingWaits) {
    const fs::path pipe = dir / "pipe", folder = dir / "folder";
    // The pipe has no writer, so opening it for reading would block; a stuck run ends with the
    // status of `timeout` and not with 2.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    fs::create_directories(folder);
    for (const char* flag : {"--input", "--record", "--font", "--screenshot"}) {
        for (const fs::path& path : {pipe, folder}) {
            // A program that opened the pipe would wait for a writer forever: `timeout` ends it instead.
            const Result r = RunShell("", "--frames 2 " + Common() + " " + flag + " " + path.string(), "2>&1",
                                      "timeout 20");
            EXPECT_EQ(r.status, 2) << flag << " " << path << ": " << r.output;
            EXPECT_NE(r.output.find(flag), std::string::npos) << r.output;
            EXPECT_NE(
                r.output.find(path.filename().string() == "pipe" ? "not a regular file" : "is a folder"),
                std::string::npos)
                << r.output;
            EXPECT_NE(r.output.find("usage:"), std::string::npos) << r.output;
        }
    }
}

TEST_F(HeadlessProgram, RecordNeverOverwritesTheInputLogHoweverItIsSpelled) {
    const fs::path in = dir / "in.log";
    const std::string log = "3 pointer 900 450\n4 pointer 900 450 down\n6 pointer 910 455 up\n";
    std::ofstream(in) << log;
    fs::create_directories(dir / "sub");
    // A hard link is a second name for the same file, and no clean-up of the path text can reveal
    // that; the symbolic link beside it has to be followed.
    fs::create_hard_link(in, dir / "second-name.log");
    fs::create_symlink(in, dir / "link.log");
    // The "sub" folder must exist, because the system resolves "sub/.." by walking through it.
    const std::string spellings[] = {(dir / "." / "in.log").string(),
                                     (dir / "sub" / ".." / "in.log").string(), (dir / "link.log").string(),
                                     (dir / "second-name.log").string()};
    for (const std::string& spelled : spellings) {
        for (const char* output : {"--record", "--screenshot"}) {
            const Result r =
                RunShell("", Common() + " --frames 2 --input " + in.string() + " " + output + " " + spelled);
            EXPECT_EQ(r.status, 2) << output << " " << spelled << ": " << r.output;
            EXPECT_NE(r.output.find("name the same file"), std::string::npos) << r.output;
            // Refusing is not enough: the log must be intact, so an output opened before the check
            // would be caught here.
            EXPECT_EQ(Bytes(in), log) << output << " " << spelled;
        }
    }
    // Two outputs may not share a file either, even before it exists.
    const Result r = RunTidekeep(Common() + " --frames 2 --record " + (dir / "out").string() +
                                 " --screenshot " + (dir / "sub" / ".." / "out").string());
    EXPECT_EQ(r.status, 2) << r.output;
    // Neither spelling exists yet, so the paths themselves have to be recognised as equal, and the
    // refusal must come before the file is created.
    EXPECT_FALSE(fs::exists(dir / "out"));
}

TEST_F(HeadlessProgram, AFileThatCannotBeWrittenWholeFailsTheRunAndLeavesNoCutOffFile) {
    // A limit on the size of files stands in for a full disk (it holds for root too): writes past it fail.
    const std::string fullDisk = "trap '' XFSZ; ulimit -f 128;";
    std::string longLog;
    // 600 frames of 40 moves make 24,000 lines of at least 18 bytes, over 430,000 bytes and far
    // past the limit. The x value changes with each line, so no two neighbouring moves are the
    // same.
    for (int frame = 1; frame <= 600; ++frame)
        for (int i = 0; i < 40; ++i)
            longLog += std::to_string(frame) + " pointer " + std::to_string(900 + i) + " 450\n";
    std::ofstream(dir / "long.log") << longLog;
    struct Case {
        const char* what;
        std::string args;
        fs::path written;
    };
    const Case cases[] = {
        {"screenshot", "--scene skirmish --frames 3 --screenshot " + (dir / "shot.png").string(),
         dir / "shot.png"},
        {"screenshot over an older one",
         "--scene skirmish --frames 3 --screenshot " + (dir / "old.png").string(), dir / "old.png"},
        {"input log",
         "--frames 600 --input " + (dir / "long.log").string() + " --record " + (dir / "rec.log").string(),
         dir / "rec.log"},
    };
    // Written before the loop, so that the second case starts with a picture to preserve while the
    // other two targets do not exist.
    std::ofstream(dir / "old.png") << "the older picture";
    // Made in advance, so it is in both listings whether or not a run creates it.
    fs::create_directories(dir / "data");
    for (const Case& c : cases) {
        const std::vector<std::string> before = Names(dir);
        // Empty when there is no older file, which skips the comparison at the end of the loop.
        const std::string oldBytes = fs::exists(c.written) ? Bytes(c.written) : "";
        const Result r = RunShell(fullDisk, Common() + " " + c.args);
        EXPECT_EQ(r.status, 1) << c.what << ": " << r.output;
        EXPECT_NE(r.output.find(c.written.string()), std::string::npos) << c.what << ": " << r.output;
        // Comparing whole listings also catches a temporary file left under another name.
        EXPECT_EQ(Names(dir), before) << c.what << ": no new file, whole or cut off";
        if (!oldBytes.empty()) {
            // EXPECT_TRUE on the comparison keeps the bytes of a picture out of the failure
            // message.
            EXPECT_TRUE(Bytes(c.written) == oldBytes) << c.what << ": the older file was changed";
        }
    }
}

TEST_F(HeadlessProgram, ATraceThatCannotBeWrittenFailsTheRun) {
    const Result r =
        RunShell("", Common() + " --scene spine --frames 130 --trace-every 60", "2>&1 >/dev/full");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("cannot write the trace"), std::string::npos) << r.output;
}

TEST_F(HeadlessProgram, ABadInputLogIsReportedInAFewLines) {
    // A key name of 1 MiB tests that a single message is shortened; the 100,000 lines after it
    // test that the number of messages is limited.
    std::string log = "1 key " + std::string(1 << 20, 'Q') + " down\n";
    for (int i = 0; i < 100000; ++i) log += "2 wheel up\n";
    std::ofstream(dir / "bad.log") << log;
    const Result r = RunTidekeep(Common() + " --input " + (dir / "bad.log").string());
    EXPECT_EQ(r.status, 2) << r.output.substr(0, 2000);
    EXPECT_LT(r.output.size(), 8000u) << r.output.substr(0, 2000);
    EXPECT_NE(r.output.find("100001 bad lines"), std::string::npos) << r.output.substr(0, 2000);
    EXPECT_NE(r.output.find("line 1: unknown key \"QQQQ"), std::string::npos) << r.output.substr(0, 2000);
    // With 100,001 bad lines and 99,981 left out, 20 are reported one by one.
    EXPECT_NE(r.output.find("... and 99981 more"), std::string::npos) << r.output.substr(0, 2000);
}

TEST_F(HeadlessProgram, ARecordingAloneReplaysItsGame) {
    const fs::path in = dir / "in.log", rec = dir / "rec.log";
    std::ofstream(in)
        << "30 pointer 900 450\n31 pointer 900 450 down\n40 pointer 1200 300\n41 pointer 1200 300 up\n"
           "200 key L down\n260 key L up\n";
    // The fixture's common arguments are not used because they carry a seed, and the replay has to
    // take its seed from the recording.
    const std::string data = " --headless --data-dir " + (dir / "data").string();
    const std::string traced = " --frames 400 --trace-every 100";
    const Result recorded = RunShell(
        "", data + traced + " --seed 9 --scene spine --input " + in.string() + " --record " + rec.string(),
        "2>/dev/null");
    ASSERT_EQ(recorded.status, 0) << recorded.output;
    std::string head;
    std::getline(std::ifstream(rec) >> std::ws, head);
    // rfind from position 0 matches at the very start only, so this is a prefix test; the rest of
    // the line is free.
    EXPECT_EQ(head.rfind("# seed 9 scene spine", 0), 0u) << head;

    // Neither seed nor scene is given here. The frame count and trace step are repeated so that
    // both runs print lines for the same ticks.
    const Result replayed = RunShell("", data + traced + " --input " + rec.string(), "2>/dev/null");
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    // The output is compared as plain text: four trace lines, at ticks 100 to 400, must agree in
    // every character.
    EXPECT_EQ(replayed.output, recorded.output);
    EXPECT_NE(replayed.output.find("\"scene\":\"spine\""), std::string::npos) << replayed.output;

    // The log says where the seed came from; the command line goes first.
    EXPECT_NE(
        RunTidekeep(data + " --frames 1 --input " + rec.string()).output.find("seed 9 from the input log"),
        std::string::npos);
    // The recording says seed 9 and scene spine, and both are contradicted here; the log line must
    // name the seed from the command line.
    const Result overridden =
        RunTidekeep(data + " --frames 1 --seed 10 --scene showcase --input " + rec.string());
    EXPECT_NE(overridden.output.find("seed 10 (replay"), std::string::npos) << overridden.output;
    // A log of a scene this program lacks is refused before anything runs.
    std::ofstream(dir / "elsewhere.log") << "# seed 3 scene atlantis\n1 key A down\n";
    const Result elsewhere = RunTidekeep(data + " --frames 1 --input " + (dir / "elsewhere.log").string());
    EXPECT_EQ(elsewhere.status, 2) << elsewhere.output;
    EXPECT_NE(elsewhere.output.find("atlantis"), std::string::npos) << elsewhere.output;
}

TEST_F(HeadlessProgram, TheBuiltInPlayerPlaysAsANewPlayerInMemoryAndItsRecordingReplays) {
    const fs::path rec = dir / "autoplay.log", err = dir / "err.txt";
    const std::string traced = " --headless --seed 5 --frames 900 --trace-every 300";
    // Standard error goes to a file, so the trace can be parsed from the pipe while the log
    // messages stay available. No data folder is given.
    const Result played = RunShell("", traced + " --autoplay --record " + rec.string(), "2>" + err.string());
    ASSERT_EQ(played.status, 0) << played.output << Bytes(err);
    EXPECT_NE(Bytes(err).find("data in memory"), std::string::npos) << "nobody's account: " << Bytes(err);

    // The same battle from its log alone (its seed, its scene, and a new player's settings in memory, as
    // its head line says), line by line but the player's key.
    std::string head;
    std::getline(std::ifstream(rec), head);
    // The whole line is fixed because the replay depends on it for the seed, the scene and the use
    // of settings in memory.
    EXPECT_EQ(head, "# seed 5 scene battle (Tidekeep input log, 60 ticks per second; settings in memory)");
    // Without --autoplay the built-in player is off, so the recorded input alone has to bring
    // about the same battle.
    const Result replayed = RunShell("", " --headless --frames 900 --trace-every 300 --input " + rec.string(),
                                     "2>" + err.string());
    EXPECT_NE(Bytes(err).find("data in memory"), std::string::npos) << Bytes(err);
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    std::istringstream a(played.output), b(replayed.output);
    std::string la, lb;
    int lines = 0;
    nlohmann::json last;
    while (std::getline(a, la) && std::getline(b, lb)) {
        auto ja = nlohmann::json::parse(la), jb = nlohmann::json::parse(lb);
        last = ja;
        // The autoplay key is the one expected difference, a mode in the first run and null in the
        // second. It is checked and then erased from both, so the rest can be compared whole.
        EXPECT_EQ(ja.at("autoplay").at("mode"), "full");
        EXPECT_TRUE(jb.at("autoplay").is_null());
        ja.erase("autoplay");
        jb.erase("autoplay");
        EXPECT_EQ(ja, jb) << "line " << lines;
        ++lines;
    }
    EXPECT_EQ(lines, 3);
    // Taken from the last line of the first run; by then the menu must be gone, so the input had
    // to get through it.
    EXPECT_EQ(last.at("menuShown"), false) << "it went through the menu";

    const Result starter = RunShell("", traced + " --autoplay start", "2>/dev/null");
    ASSERT_EQ(starter.status, 0) << starter.output;
    EXPECT_NE(starter.output.find("\"mode\":\"start\""), std::string::npos) << starter.output;
}

TEST_F(HeadlessProgram, ExportsEverySoundAsAWavFile) {
    const fs::path sounds = dir / "sounds";
    const Result r =
        RunTidekeep("--data-dir " + (dir / "data").string() + " --export-sounds " + sounds.string());
    ASSERT_EQ(r.status, 0) << r.output;
    int wavs = 0;
    for (const auto& entry : fs::directory_iterator(sounds)) {
        // Other files in the folder are allowed and do not count.
        if (entry.path().extension() != ".wav") continue;
        ++wavs;
        std::ifstream f(entry.path(), std::ios::binary);
        // Zero-filled, so a file shorter than four bytes cannot match. The bytes carry no
        // terminator, hence the explicit length in the comparison with RIFF, the mark that opens a
        // WAV file.
        char riff[4] = {};
        f.read(riff, 4);
        EXPECT_EQ(std::string(riff, 4), "RIFF") << entry.path();
    }
    // Without this an empty folder would pass, since the loop would have nothing to check.
    EXPECT_GT(wavs, 0);
}

}  // namespace
