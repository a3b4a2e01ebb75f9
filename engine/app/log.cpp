/*
 * Filters messages by level and passes the rest to a spdlog logger, whose sink list decides where
 * they go: standard error, in-memory captures, or nowhere when it is empty. Log edits that list
 * directly as outputs are switched on and off. Each capture guards its lines with its own mutex,
 * so they can be read while another thread logs.
 */
#include "engine/app/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>

namespace reef {
namespace {

spdlog::level::level_enum ToSpd(LogLevel l) {
    switch (l) {
        case LogLevel::Trace:
            return spdlog::level::trace;
        case LogLevel::Debug:
            return spdlog::level::debug;
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warn:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
        case LogLevel::Critical:
            return spdlog::level::critical;
        case LogLevel::Off:
            return spdlog::level::off;
    }
    return spdlog::level::info;
}

LogLevel FromSpd(spdlog::level::level_enum l) {
    switch (l) {
        case spdlog::level::trace:
            return LogLevel::Trace;
        case spdlog::level::debug:
            return LogLevel::Debug;
        case spdlog::level::info:
            return LogLevel::Info;
        case spdlog::level::warn:
            return LogLevel::Warn;
        case spdlog::level::err:
            return LogLevel::Error;
        case spdlog::level::critical:
            return LogLevel::Critical;
        // Takes spdlog's off and any value outside its named levels.
        default:
            return LogLevel::Off;
    }
}

// Hands each formatted message (without decoration) to a LogCapture.
class CaptureSink final : public spdlog::sinks::base_sink<std::mutex> {
  public:
    explicit CaptureSink(std::shared_ptr<LogCapture> capture) : m_capture(std::move(capture)) {}
    const std::shared_ptr<LogCapture>& capture() const { return m_capture; }

  protected:
    // The payload is only a view of the message, so the text is copied before it is stored.
    void sink_it_(const spdlog::details::log_msg& msg) override {
        m_capture->Add(FromSpd(msg.level), std::string(msg.payload.data(), msg.payload.size()));
    }
    void flush_() override {}

  private:
    std::shared_ptr<LogCapture> m_capture;
};

}  // namespace

void LogCapture::Add(LogLevel level, std::string text) {
    std::lock_guard lock(m_mutex);
    m_lines.push_back({level, std::move(text)});
}

// Returns a copy, which the caller can walk without the lock while more lines arrive.
std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(m_mutex);
    return m_lines;
}

// Leaves the locking to Count; taking m_mutex here as well would lock it twice.
bool LogCapture::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(m_mutex);
    return std::any_of(m_lines.begin(), m_lines.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    });
}

// Counts lines, not occurrences: a line holding the fragment twice adds one. An empty fragment
// matches every line.
size_t LogCapture::Count(std::string_view fragment) const {
    std::lock_guard lock(m_mutex);
    return static_cast<size_t>(std::count_if(m_lines.begin(), m_lines.end(), [&](const LogLine& l) {
        return l.text.find(fragment) != std::string::npos;
    }));
}

void LogCapture::Clear() {
    std::lock_guard lock(m_mutex);
    m_lines.clear();
}

struct Log::Impl {
    std::shared_ptr<spdlog::logger> logger;
    std::shared_ptr<spdlog::sinks::sink> stderrSink;
    bool stderrOn = false;
};

Log::Log(std::string name, bool toStderr) : m_impl(std::make_unique<Impl>()) {
    m_impl->logger = std::make_shared<spdlog::logger>(std::move(name));
    // Write does the filtering, so the logger must let everything through; spdlog's default level
    // would drop trace and debug messages.
    m_impl->logger->set_level(spdlog::level::trace);
    m_impl->logger->set_pattern("[%H:%M:%S.%e] [%n] [%l] %v");
    m_impl->stderrSink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    m_impl->stderrSink->set_pattern("[%n] [%l] %v");
    SetStderr(toStderr);
}

Log::~Log() = default;

void Log::Write(LogLevel level, std::string_view text) {
    // Needs LogLevel's values to rise with severity: with m_level at Warn, an Info message stops
    // here. Off is a threshold, not a level to write at.
    if (level < m_level || level == LogLevel::Off) return;
    // Passed as a finished message rather than a format string, so braces in it stay as they are.
    m_impl->logger->log(ToSpd(level), text);
}

void Log::SetLevel(LogLevel level) {
    m_level = level;
}

void Log::AddCapture(std::shared_ptr<LogCapture> capture) {
    m_impl->logger->sinks().push_back(std::make_shared<CaptureSink>(std::move(capture)));
}

// Matches by pointer, so a capture added twice loses both its sinks. The standard error sink fails
// the cast and stays.
void Log::RemoveCapture(const std::shared_ptr<LogCapture>& capture) {
    auto& sinks = m_impl->logger->sinks();
    std::erase_if(sinks, [&](const spdlog::sink_ptr& s) {
        auto* c = dynamic_cast<CaptureSink*>(s.get());
        return c && c->capture() == capture;
    });
}

void Log::SetStderr(bool enabled) {
    // Without this, enabling twice would attach the sink twice and print each message double.
    if (enabled == m_impl->stderrOn) return;
    auto& sinks = m_impl->logger->sinks();
    if (enabled) {
        sinks.push_back(m_impl->stderrSink);
    } else {
        // Only detaches the sink; m_impl keeps it for the next time it is enabled.
        std::erase(sinks, m_impl->stderrSink);
    }
    m_impl->stderrOn = enabled;
}

}  // namespace reef
