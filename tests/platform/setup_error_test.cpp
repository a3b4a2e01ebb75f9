// A scene assembled wrongly stops the program with status 1 and one line that names the object, the
// component and the field: at start-up, and when a frame asks for the scene.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/require.h"
#include "engine/engine.h"
#include "platform/sdl/desktop_app.h"

namespace {

namespace fs = std::filesystem;

/// Needs a target, which the scene "broken" does not give it.
class Beacon : public reef::Component {
  public:
    reef::Ref<reef::Transform> target;
    void OnCreate() override { Require(target, "target"); }
};

/// Asks for the scene "broken" in its first frame.
class GoToBroken : public reef::Component {
  public:
    void OnUpdate() override { engine().LoadScene("broken"); }
};

struct ProgramRun {
    int status;
    std::vector<std::string> faultLines;  // lines of standard error that say "set-up error"
};

ProgramRun RunWithScene(const std::string& scene) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // A folder of this run's own: the cases run side by side, and other checkouts may run them too.
    const fs::path data = fs::temp_directory_path() /
                          ("tidekeep_setup_error_" +
                           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                           "_" + std::to_string(getpid()));
    reef::platform::GameHooks hooks;
    hooks.registerScenes = [](reef::Engine& engine) {
        engine.RegisterScene("broken", [](reef::Engine& e) { e.CreateObject("Lighthouse").Add<Beacon>(); });
        engine.RegisterScene("loader", [](reef::Engine& e) { e.CreateObject("Loader").Add<GoToBroken>(); });
    };
    hooks.defaultScene = "loader";
    const std::string dataDir = data.string();
    const std::vector<const char*> argv = {"tidekeep", "--headless",  "--frames",   "10",
                                           "--scene",  scene.c_str(), "--data-dir", dataDir.c_str()};
    ::testing::internal::CaptureStderr();
    ProgramRun run{reef::platform::RunDesktop(static_cast<int>(argv.size()), argv.data(), hooks), {}};
    std::istringstream err(::testing::internal::GetCapturedStderr());
    for (std::string line; std::getline(err, line);)
        if (line.find("set-up error") != std::string::npos) run.faultLines.push_back(line);
    fs::remove_all(data);
    return run;
}

TEST(SetupError, AtStartUpTheProgramSaysWhatIsMissingOnceAndExitsWithStatusOne) {
    const ProgramRun run = RunWithScene("broken");
    EXPECT_EQ(run.status, 1);
    ASSERT_EQ(run.faultLines.size(), 1u);
    EXPECT_EQ(run.faultLines[0],
              "tidekeep: set-up error: object \"Lighthouse\", component Beacon, field \"target\": is not set "
              "(scene \"broken\")");
}

TEST(SetupError, ASceneAskedForInAFrameStopsTheRunTheSameWay) {
    const ProgramRun run = RunWithScene("loader");
    EXPECT_EQ(run.status, 1);
    ASSERT_EQ(run.faultLines.size(), 1u);
    EXPECT_NE(run.faultLines[0].find("component Beacon, field \"target\""), std::string::npos)
        << run.faultLines[0];
}

}  // namespace
