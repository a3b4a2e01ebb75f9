// The real program, headless: a screenshot of the showcase is a picture of the scene (not an empty
// frame), an input log played with --input is recorded unchanged by --record, and the sound bank
// exports as WAV files.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/input/input_log.h"

namespace {

namespace fs = std::filesystem;

struct Result {
    int status = -1;
    std::string output;
};

Result RunTidekeep(const std::string& args) {
    const std::string cmd =
        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(TIDEKEEP_EXE) + " " + args + " 2>&1";
    Result r;
    FILE* pipe = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) r.output.append(buf.data(), n);
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

class HeadlessProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("tidekeep_program_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Common() const { return "--headless --seed 5 --data-dir " + (dir / "data").string(); }

    fs::path dir;
};

TEST_F(HeadlessProgram, TracePrintsAJsonLineEveryNTicksAndAtTheEnd) {
    // Standard output only: the log goes to standard error.
    const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(TIDEKEEP_EXE) + " " +
                            Common() + " --scene spine --frames 130 --trace-every 60 2>/dev/null";
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
    const int raw = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << out;
    std::istringstream lines(out);
    std::vector<uint64_t> ticks;
    for (std::string line; std::getline(lines, line);) {
        const auto j = nlohmann::json::parse(line);
        ticks.push_back(j.at("tick").get<uint64_t>());
        EXPECT_EQ(j.at("scene"), "spine");
        EXPECT_EQ(j.at("started"), true);
        EXPECT_EQ(j.at("wave"), 1);
    }
    EXPECT_EQ(ticks, (std::vector<uint64_t>{60, 120, 130}));
}

TEST_F(HeadlessProgram, HeadlessScreenshotShowsTheScene) {
    const fs::path png = dir / "shot.png";
    const Result r = RunTidekeep(Common() + " --scene showcase --frames 30 --screenshot " + png.string());
    ASSERT_EQ(r.status, 0) << r.output;
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 1800);
    EXPECT_EQ(s->h, 900);
    // A drawn scene has many colours; an empty or failed frame has one or two.
    std::set<uint32_t> colours;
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

TEST_F(HeadlessProgram, InputLogPlaysAndIsRecordedUnchanged) {
    const std::string log =
        "3 pointer 900 450\n"
        "4 pointer 900 450 down\n"
        "6 pointer 910.5 455 up\n"
        "8 key L down\n"
        "9 key L up\n"
        "12 wheel -1\n";
    const fs::path in = dir / "in.log", out = dir / "out.log";
    std::ofstream(in) << log;
    const Result r =
        RunTidekeep(Common() + " --frames 20 --input " + in.string() + " --record " + out.string());
    ASSERT_EQ(r.status, 0) << r.output;
    std::stringstream recorded;
    recorded << std::ifstream(out).rdbuf();
    const reef::InputLogParse want = reef::ParseInputLog(log);
    const reef::InputLogParse got = reef::ParseInputLog(recorded.str());
    ASSERT_TRUE(got.ok()) << recorded.str();
    EXPECT_EQ(got.events, want.events) << recorded.str();
}

TEST_F(HeadlessProgram, ExportsEverySoundAsAWavFile) {
    const fs::path sounds = dir / "sounds";
    const Result r =
        RunTidekeep("--data-dir " + (dir / "data").string() + " --export-sounds " + sounds.string());
    ASSERT_EQ(r.status, 0) << r.output;
    int wavs = 0;
    for (const auto& entry : fs::directory_iterator(sounds)) {
        if (entry.path().extension() != ".wav") continue;
        ++wavs;
        std::ifstream f(entry.path(), std::ios::binary);
        char riff[4] = {};
        f.read(riff, 4);
        EXPECT_EQ(std::string(riff, 4), "RIFF") << entry.path();
    }
    EXPECT_GT(wavs, 0);
}

}  // namespace
