// Runs the real program for a test: headless SDL drivers, a time limit so that a run that hangs fails
// its test instead of stopping the suite, and what it printed.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace tidekeep_test {

struct ProgramRun {
    /// The exit status, or -1 when the program did not exit (a signal) or could not be started.
    int status = -1;
    std::string output;
};

/// The longest a run may take, in seconds; a run stopped at it has status kTimedOut.
inline constexpr int kTimeLimitSeconds = 120;
inline constexpr int kTimedOut = 124;  // the status `timeout` gives a program it stopped

/// Runs TIDEKEEP_EXE with `args`; `output` is standard output, with standard error too when `withStderr`.
inline ProgramRun RunTidekeep(const std::string& args, bool withStderr = true) {
    ProgramRun r;
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout " +
                                std::to_string(kTimeLimitSeconds) + " " + std::string(TIDEKEEP_EXE) + " " +
                                args + (withStderr ? " 2>&1" : " 2>/dev/null");
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) r.output.append(buf.data(), n);
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (r.status == kTimedOut)
        r.output += "\n(the program did not finish within " + std::to_string(kTimeLimitSeconds) +
                    " s and was stopped)";
    return r;
}

}  // namespace tidekeep_test
