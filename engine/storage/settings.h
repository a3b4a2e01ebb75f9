// reef::Settings: stored settings, integer values under string keys, kept in SQLite in the data
// directory (WAL journal, each write its own transaction). The player's file is precious:
// - only a file that SQLite finds is not a database, or whose integrity check fails, is moved aside
//   (renamed, never removed) and replaced by a fresh one;
// - a file that is locked by another program, on a full disk, read-only or otherwise unusable is left
//   as it is, and the run goes on in memory with the values it could read from it (or the defaults);
// - a write that fails (a lock held past the wait, a full disk) is kept in memory, read back as stored
//   and tried again with the next write and at the end; each such failure is logged once, and once
//   more when it clears.
// With no data directory the settings live in memory.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace reef {

class Log;

struct SettingsOptions {
    /// How long a read or write waits for another program's transaction on the file, in milliseconds
    /// (another instance of the game writes in far less). Default 5000.
    int busyWaitMs = 5000;
    /// The SQLite VFS to open the file through; empty for SQLite's default. Tests pass one that fails
    /// on purpose.
    std::string vfs;
};

class Settings {
  public:
    /// Opens (or creates) `<dataDirectory>/settings.db`. An empty directory keeps the settings in memory.
    /// Whatever happens to the file, the constructor succeeds; one log line says what was done and why.
    Settings(const std::string& dataDirectory, Log& log, SettingsOptions options = {});
    /// Tries once more (with the full wait) to store what is not stored yet; logs what is lost if not.
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    bool Contains(std::string_view key) const;
    /// The value under `key`, or `fallback` when there is none.
    int32_t ReadInt(std::string_view key, int32_t fallback = 0) const;
    /// The value under `key`, counting values written but not stored in the file yet.
    std::optional<int32_t> TryReadInt(std::string_view key) const;
    /// Stores `value` under `key` in its own transaction, after any earlier writes still unstored.
    /// Returns false when the file could not take it: the value is then kept in memory (read back as
    /// stored) and tried again with the next write and at the end.
    bool WriteInt(std::string_view key, int32_t value);
    /// Removes `key`; false (kept pending like a write) when the file could not take it.
    bool Erase(std::string_view key);
    /// The file behind the settings, or empty when they live in memory.
    const std::string& path() const { return m_path; }
    /// True when the settings live in memory (no directory, or the file could not be used).
    bool InMemory() const { return m_path.empty(); }
    /// Writes kept in memory because the file could not take them yet.
    size_t UnsavedCount() const { return m_unsaved.size(); }

  private:
    struct Db;
    enum class Outcome { Ok, Damaged, Unusable };
    struct Opened {
        Outcome outcome = Outcome::Ok;
        int code = 0;     // SQLite's result code of the failing step
        std::string why;  // what went wrong, in words
    };

    Opened Open(const std::string& path);
    void OpenInMemory();
    /// Renames a damaged file (and its journal files) aside; false when it could not be moved.
    bool MoveAside(const std::string& path, std::string& movedTo);
    /// Goes on in memory with whatever values can still be read from the file at `path`.
    void KeepFileGoOnInMemory(const std::string& path, const Opened& failure);
    /// Stores the unsaved writes in order; stops at the first the file refuses. True when none is left.
    bool StoreUnsaved();
    /// Runs one write (an erase for an empty value); SQLite's result, with its message on failure.
    int Put(std::string_view key, const std::optional<int32_t>& value, std::string& message);
    /// While reads or writes fail, they are tried without waiting for a lock; otherwise with the wait.
    void UpdateWait() const;

    Log& m_log;
    SettingsOptions m_options;
    std::string m_path;
    std::string m_fileForMessages;  // the file the settings came from, even when they live in memory
    std::unique_ptr<Db> m_db;
    // Writes not stored yet, by key; an empty value is an erase. Ordered so retries are deterministic.
    std::map<std::string, std::optional<int32_t>, std::less<>> m_unsaved;
    bool m_writesFailing = false;
    mutable bool m_readsFailing = false;
    // Writes made in memory because the file could not be used at all this run.
    size_t m_memoryOnlyChanges = 0;
};

}  // namespace reef
