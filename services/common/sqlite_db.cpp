/*
 * Wraps one SQLite connection and turns its result codes into SqliteError exceptions. The
 * constructor opens, checks and configures the database, or closes the handle again and throws.
 * Statements and transactions hold a reference to the connection, so they must be destroyed before
 * it. A statement is bound, stepped and read while its row is current; a transaction rolls back in
 * its destructor unless Commit succeeded.
 */
#include "services/common/sqlite_db.h"

#include <sqlite3.h>

namespace tidekeep::services {
namespace {
// Long enough for another instance's normal write to finish.
constexpr int kBusyTimeoutMs = 5000;
}  // namespace

SqliteDb::SqliteDb(const std::string& path) : m_path(path) {
    const std::string target = path.empty() ? ":memory:" : path;
    const int rc =
        sqlite3_open_v2(target.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // The message is copied before the close, because SQLite owns the text. A failed open can
        // still leave a handle that must be closed, and closing null does nothing.
        const std::string message = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        sqlite3_close(m_db);
        m_db = nullptr;
        throw SqliteError("cannot open " + target + ": " + message);
    }
    // Set before the first query, so that the check below also waits for locks.
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    try {
        {
            // The inner scope finalizes this statement before the journal mode changes.
            // quick_check gives a single row "ok" for a sound file, otherwise rows describing the
            // problems.
            Statement check(*this, "PRAGMA quick_check");
            const bool ok = check.Step() && check.Text(0).value_or("") == "ok";
            if (!ok) throw SqliteError(target + " fails its integrity check");
            check.Run();
        }
        // An in-memory database cannot use a write-ahead log.
        if (!path.empty()) {
            Statement wal(*this, "PRAGMA journal_mode=WAL");
            wal.Run();
        }
        Exec("PRAGMA synchronous=NORMAL");
    } catch (...) {
        // The destructor does not run when a constructor throws, so the handle is closed here.
        // Unwinding has already finalized the statements, which sqlite3_close requires.
        sqlite3_close(m_db);
        m_db = nullptr;
        throw;
    }
}

SqliteDb::~SqliteDb() {
    if (m_db) sqlite3_close(m_db);
}

std::string SqliteDb::Message() const {
    return m_db ? sqlite3_errmsg(m_db) : "no database";
}

void SqliteDb::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // Copied first, since the next call frees SQLite's buffer.
        std::string message = error ? error : Message();
        sqlite3_free(error);
        throw SqliteError("database: " + message);
    }
}

SqliteDb::Statement::Statement(SqliteDb& db, const char* sql) : m_db(db), m_sql(sql) {
    // Only the first statement in `sql` is compiled; text holding several belongs in Exec.
    Check(sqlite3_prepare_v2(db.m_db, sql, -1, &m_stmt, nullptr), "prepare");
}

SqliteDb::Statement::~Statement() {
    sqlite3_finalize(m_stmt);
}

void SqliteDb::Statement::Check(int rc, const char* what) const {
    if (rc == SQLITE_OK) return;
    throw SqliteError(std::string("database ") + what + " failed (" + m_db.Message() + ") for: " + m_sql);
}

SqliteDb::Statement& SqliteDb::Statement::Bind(int index, int64_t value) {
    Check(sqlite3_bind_int64(m_stmt, index, value), "bind");
    return *this;
}

SqliteDb::Statement& SqliteDb::Statement::Bind(int index, double value) {
    Check(sqlite3_bind_double(m_stmt, index, value), "bind");
    return *this;
}

SqliteDb::Statement& SqliteDb::Statement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go away right after
    // the call. The explicit length means no terminator is needed.
    Check(sqlite3_bind_text(m_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT),
          "bind");
    return *this;
}

SqliteDb::Statement& SqliteDb::Statement::BindNull(int index) {
    Check(sqlite3_bind_null(m_stmt, index), "bind");
    return *this;
}

bool SqliteDb::Statement::Step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    // Resetting at the end or on an error releases the statement's locks and lets it run again;
    // its bindings stay.
    sqlite3_reset(m_stmt);
    if (rc == SQLITE_DONE) return false;
    throw SqliteError("database step failed (" + m_db.Message() + ") for: " + m_sql);
}

void SqliteDb::Statement::Run() {
    while (Step()) {
    }
}

int64_t SqliteDb::Statement::Int(int column) const {
    return sqlite3_column_int64(m_stmt, column);
}

double SqliteDb::Statement::Real(int column) const {
    return sqlite3_column_double(m_stmt, column);
}

std::optional<std::string> SqliteDb::Statement::Text(int column) const {
    if (sqlite3_column_type(m_stmt, column) == SQLITE_NULL) return std::nullopt;
    const unsigned char* t = sqlite3_column_text(m_stmt, column);
    // Asked after the text, so that the count is of its UTF-8 bytes; embedded zero bytes are kept.
    const int n = sqlite3_column_bytes(m_stmt, column);
    return std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(n));
}

int SqliteDb::Statement::Changes() const {
    return sqlite3_changes(m_db.m_db);
}

SqliteDb::Transaction::Transaction(SqliteDb& db) : m_db(db) {
    // IMMEDIATE takes the write lock at once, so values read inside the transaction cannot be
    // changed by another connection before it writes. Transactions do not nest: a second BEGIN
    // fails.
    m_db.Exec("BEGIN IMMEDIATE");
}

SqliteDb::Transaction::~Transaction() {
    // Calls SQLite directly and ignores the result, because Exec could throw from a destructor.
    if (!m_done) sqlite3_exec(m_db.m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteDb::Transaction::Commit() {
    m_db.Exec("COMMIT");
    // Set only after COMMIT succeeds; if it throws, the destructor still rolls back.
    m_done = true;
}

}  // namespace tidekeep::services
