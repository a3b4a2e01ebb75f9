// reef::Settings: stored settings, integer values under string keys, kept in SQLite in the data
// directory (WAL journal, each write its own transaction). A damaged or unreadable database is moved
// aside with a log line and a fresh one is used; with no data directory the settings live in memory.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace reef {

class Log;

class Settings {
  public:
    /// Opens (or creates) `<dataDirectory>/settings.db`. An empty directory keeps the settings in memory.
    Settings(const std::string& dataDirectory, Log& log);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    bool Contains(std::string_view key) const;
    /// The value under `key`, or `fallback` when there is none.
    int32_t ReadInt(std::string_view key, int32_t fallback = 0) const;
    std::optional<int32_t> TryReadInt(std::string_view key) const;
    /// Stores `value` under `key` in its own transaction. Returns false (and logs) if the write failed.
    bool WriteInt(std::string_view key, int32_t value);
    bool Erase(std::string_view key);
    /// The file behind the settings, or empty when they live in memory.
    const std::string& path() const { return m_path; }
    /// True when the settings fell back to memory (no directory, or the file could not be made).
    bool InMemory() const { return m_path.empty(); }

  private:
    struct Db;
    bool Open(const std::string& path);
    void OpenInMemory();
    void MoveAside(const std::string& path);

    Log& m_log;
    std::string m_path;
    std::unique_ptr<Db> m_db;
};

}  // namespace reef
