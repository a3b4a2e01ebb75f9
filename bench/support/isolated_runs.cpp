/*
 * Forks a child for each filter, runs the matching benchmarks there, and sends every successful
 * run back through a pipe as a line of text. The parent turns each line into a record and hands it
 * to the sink while the child is still running. It reads to end of file before waiting for the
 * child, so a child with much to report can't block on a full pipe.
 */
#include "bench/support/isolated_runs.h"

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <sstream>

namespace reef::bench {
namespace {

// The console report as usual, and each run written down for the parent, one line a run:
// name \t args \t aggregate \t real \t cpu \t counter=value ...
class ForwardingReporter : public benchmark::ConsoleReporter {
  public:
    explicit ForwardingReporter(FILE* out) : m_out(out) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            // The accumulated times cover all iterations: 2 s over 1000 iterations is sent as
            // 0.002.
            const double n = r.iterations > 0 ? static_cast<double>(r.iterations) : 1.0;
            // 17 significant digits carry a double through text unchanged. A plain run still
            // writes its empty aggregate field, which keeps the times at fields 3 and 4.
            std::fprintf(m_out, "%s\t%s\t%s\t%.17g\t%.17g", r.run_name.function_name.c_str(),
                         r.run_name.args.c_str(),
                         r.run_type == Run::RT_Aggregate ? r.aggregate_name.c_str() : "",
                         r.real_accumulated_time / n, r.cpu_accumulated_time / n);
            for (const auto& [key, counter] : r.counters)
                std::fprintf(m_out, "\t%s=%.17g", key.c_str(), counter.value);
            std::fputc('\n', m_out);
        }
        std::fflush(m_out);
    }

  private:
    FILE* m_out;
};

// A line with fewer than five fields gives a default record, which still reaches the sink.
RunRecord Parse(const std::string& line) {
    RunRecord r;
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string f; std::getline(in, f, '\t');) fields.push_back(f);
    if (fields.size() < 5) return r;
    r.name = fields[0];
    r.args = fields[1];
    r.aggregate = fields[2];
    r.realSeconds = std::stod(fields[3]);
    r.cpuSeconds = std::stod(fields[4]);
    for (size_t i = 5; i < fields.size(); ++i) {
        const size_t eq = fields[i].find('=');
        if (eq != std::string::npos)
            r.counters[fields[i].substr(0, eq)] = std::stod(fields[i].substr(eq + 1));
    }
    return r;
}

}  // namespace

bool FilterGiven(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_filter", 18) == 0) return true;
    return false;
}

int RunEachApart(int argc, char** argv, const std::vector<std::string>& filters,
                 const std::function<void(const RunRecord&)>& sink) {
    int status = 0;
    for (const std::string& filter : filters) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) return 1;
        // Text still buffered at the fork would be copied into the child and printed twice.
        std::fflush(stdout);
        const pid_t pid = fork();
        if (pid < 0) return 1;
        if (pid == 0) {
            close(pipeEnds[0]);
            std::vector<std::string> args(argv, argv + argc);
            args.push_back("--benchmark_filter=" + filter);
            std::vector<char*> childArgv;
            for (std::string& a : args) childArgv.push_back(a.data());
            int childArgc = static_cast<int>(childArgv.size());
            // Added after childArgc is taken, so the terminator isn't counted as an argument.
            childArgv.push_back(nullptr);
            benchmark::Initialize(&childArgc, childArgv.data());
            FILE* out = fdopen(pipeEnds[1], "w");
            ForwardingReporter reporter(out);
            benchmark::RunSpecifiedBenchmarks(&reporter);
            std::fflush(stdout);
            std::fclose(out);
            // _exit skips exit handlers and stdio flushing, hence the explicit flush and close
            // before it.
            _exit(0);
        }
        // While the parent held a write end, its read loop would never see end of file.
        close(pipeEnds[1]);
        FILE* in = fdopen(pipeEnds[0], "r");
        std::string line;
        for (int c; (c = std::fgetc(in)) != EOF;) {
            if (c != '\n') {
                line.push_back(static_cast<char>(c));
                continue;
            }
            sink(Parse(line));
            line.clear();
        }
        std::fclose(in);
        int childStatus = 0;
        waitpid(pid, &childStatus, 0);
        // A child that failed or was killed sets the result to 1, but the remaining filters still
        // run.
        if (!WIFEXITED(childStatus) || WEXITSTATUS(childStatus) != 0) status = 1;
    }
    return status;
}

}  // namespace reef::bench
