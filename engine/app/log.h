// reef::Log: the engine's log with levels, written through spdlog to standard error. Tests attach a
// LogCapture to read the lines. The game's own log texts (many Chinese) are written verbatim.
#pragma once

#include <fmt/core.h>

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace reef {

enum class LogLevel { Trace, Debug, Info, Warn, Error, Critical, Off };

/// One captured line.
struct LogLine {
    LogLevel level;
    std::string text;
};

/// Collects log lines in memory, for tests.
class LogCapture {
  public:
    void Add(LogLevel level, std::string text);
    std::vector<LogLine> Lines() const;
    /// Whether any captured line contains `fragment` (at `level` or any level).
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    size_t Count(std::string_view fragment) const;
    void Clear();

  private:
    mutable std::mutex m_mutex;
    std::vector<LogLine> m_lines;
};

class Log {
  public:
    /// A log named `name`; with `toStderr` it also writes to standard error.
    explicit Log(std::string name, bool toStderr = true);
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void Write(LogLevel level, std::string_view text);
    /// Lines below `level` are dropped.
    void SetLevel(LogLevel level);
    LogLevel level() const { return m_level; }
    void AddCapture(std::shared_ptr<LogCapture> capture);
    void RemoveCapture(const std::shared_ptr<LogCapture>& capture);
    void SetStderr(bool enabled);

    template <class... Args>
    void Debug(fmt::format_string<Args...> f, Args&&... args) {
        if (m_level <= LogLevel::Debug) Write(LogLevel::Debug, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    void Info(fmt::format_string<Args...> f, Args&&... args) {
        if (m_level <= LogLevel::Info) Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    void Warn(fmt::format_string<Args...> f, Args&&... args) {
        if (m_level <= LogLevel::Warn) Write(LogLevel::Warn, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    void Error(fmt::format_string<Args...> f, Args&&... args) {
        if (m_level <= LogLevel::Error) Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

  private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    LogLevel m_level = LogLevel::Info;
};

}  // namespace reef
