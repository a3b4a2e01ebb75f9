// A small SQLite connection for the local services: statements with bound parameters only (no text of
// the caller's ever becomes SQL), transactions that roll back unless committed, and errors as
// exceptions that say what failed. Main thread only, like the services that use it.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace tidekeep::services {

/// A database call that failed: the statement's purpose and SQLite's message.
class SqliteError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class SqliteDb {
  public:
    /// Opens (or creates) the database at `path` with a write-ahead journal and a wait of a few seconds
    /// for another process's lock; an empty path opens a private in-memory database. Throws SqliteError
    /// when the file cannot be opened or is not a sound database (the file is left as it is).
    explicit SqliteDb(const std::string& path);
    ~SqliteDb();
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    /// Runs statements without parameters (the schema). Throws SqliteError.
    void Exec(const char* sql);
    /// The file behind the database, or empty in memory.
    const std::string& path() const { return m_path; }

    /// One prepared statement. Parameters are numbered from 1, columns from 0.
    class Statement {
      public:
        Statement(SqliteDb& db, const char* sql);
        ~Statement();
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;

        Statement& Bind(int index, int64_t value);
        Statement& Bind(int index, double value);
        Statement& Bind(int index, std::string_view text);
        Statement& BindNull(int index);
        /// Runs one step: true while it gives a row, false when it is done. Throws SqliteError.
        bool Step();
        /// Runs the statement to its end (an insert or update). Throws SqliteError.
        void Run();
        int64_t Int(int column) const;
        double Real(int column) const;
        /// The text of a column; nothing for NULL.
        std::optional<std::string> Text(int column) const;
        /// Rows changed by the last Run.
        int Changes() const;

      private:
        void Check(int rc, const char* what) const;
        SqliteDb& m_db;
        sqlite3_stmt* m_stmt = nullptr;
        std::string m_sql;
    };

    /// A write transaction that rolls back when it goes without Commit.
    class Transaction {
      public:
        explicit Transaction(SqliteDb& db);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void Commit();

      private:
        SqliteDb& m_db;
        bool m_done = false;
    };

  private:
    std::string Message() const;
    sqlite3* m_db = nullptr;
    std::string m_path;
};

}  // namespace tidekeep::services
