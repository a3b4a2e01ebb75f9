// Time from starting the program to its first presented frame (goal: under 400 ms), measured from
// outside: the benchmark starts the real `tidekeep` (next to this program) with TIDEKEEP_REPORT_STARTUP
// set, and stops the clock when the program says it has presented its first frame. Headless runs draw
// that frame with the software renderer into memory; with a display (DISPLAY set) a windowed run is
// measured too. Everything the player waits for is inside: loading, fonts, atlas, sounds, the scene.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::string ProgramPath() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (self.parent_path() / "tidekeep").string();
}

// Starts the program with `args`, returns the seconds until it printed its first-frame line (negative
// if it never did), and waits for it to end.
double TimeToFirstFrame(const std::vector<std::string>& args) {
    int out[2];
    if (pipe(out) != 0) return -1.0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
    const std::string program = ProgramPath();
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    setenv("TIDEKEEP_REPORT_STARTUP", "1", 1);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    double seconds = -1.0;
    if (spawned == 0) {
        std::string text;
        char buf[256];
        ssize_t n = 0;
        while ((n = read(out[0], buf, sizeof buf)) > 0) {
            text.append(buf, static_cast<size_t>(n));
            if (text.find("first frame presented") != std::string::npos) {
                seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                break;
            }
        }
        int status = 0;
        waitpid(pid, &status, 0);
    }
    close(out[0]);
    return seconds;
}

void Measure(benchmark::State& state, const std::vector<std::string>& args) {
    const std::string dataDir = (std::filesystem::temp_directory_path() / "tidekeep_startup_bench").string();
    std::vector<std::string> all = args;
    all.insert(all.end(), {"--frames", "1", "--mute", "--seed", "1", "--data-dir", dataDir});
    for (auto _ : state) {
        const double s = TimeToFirstFrame(all);
        if (s < 0) {
            state.SkipWithError("the program did not report its first frame");
            break;
        }
        state.SetIterationTime(s);
    }
}

void BM_StartupHeadless(benchmark::State& state) {
    Measure(state, {"--headless"});
}
void BM_StartupWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run to measure the window)");
        return;
    }
    Measure(state, {});
}

BENCHMARK(BM_StartupHeadless)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupWindow)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
