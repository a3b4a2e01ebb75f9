/*
 * Stores integer settings by text key in an SQLite database, and goes on in memory when the file
 * cannot be used. The constructor opens and checks the file: a damaged one is moved aside for a
 * fresh one, while another failure leaves it in place and copies what can be read from it. Each
 * write or erase goes into m_unsaved first, and StoreUnsaved then tries to drain that map into the
 * database, so reads look in the map before the table. Failures and recoveries in use are logged
 * when the state changes, not on each call, and the destructor makes a last attempt to store.
 */
#include "engine/storage/settings.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/app/log.h"

namespace reef {

namespace fs = std::filesystem;

struct Settings::Db {
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;

    ~Db() {
        // The statements go first: sqlite3_close refuses to close a connection that still has
        // unfinalized ones. Finalizing null does nothing, so a Db whose opening stopped half-way
        // can be destroyed too.
        sqlite3_finalize(get);
        sqlite3_finalize(put);
        sqlite3_finalize(del);
        if (db) sqlite3_close(db);
    }
    std::string Message() const { return db ? sqlite3_errmsg(db) : ""; }
};

namespace {

bool IsDamage(int code) {
    // Extended result codes keep the primary code in their low byte: SQLITE_CORRUPT_VTAB, 267,
    // masks to 11, which is SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool IsLock(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// What a failing SQLite result means for the player's file, in words, with SQLite's own message when
// it adds something.
std::string Reason(int code, std::string_view sqliteMessage) {
    std::string words;
    // SQLite writes to each new page of the shared-memory file, so that a full disk shows here.
    if (code == SQLITE_IOERR_SHMSIZE) return "the disk is full (there is no room for its shared-memory file)";
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            words = "it is locked by another program";
            break;
        case SQLITE_FULL:
            words = "the disk is full";
            break;
        case SQLITE_READONLY:
            words = "it or its folder is read-only";
            break;
        case SQLITE_CANTOPEN:
            words = "it cannot be opened";
            break;
        case SQLITE_PERM:
        case SQLITE_AUTH:
            words = "permission is denied";
            break;
        case SQLITE_IOERR:
            words = "the file system reported an error";
            break;
        case SQLITE_NOTADB:
            words = "it is not a database";
            break;
        case SQLITE_CORRUPT:
            words = "it is corrupt";
            break;
        default:
            words = sqlite3_errstr(code);
            break;
    }
    // SQLite's message is added only when it says more than the generic text of the code.
    // Otherwise the generic text is added, unless the words already are that text, as in the
    // default case.
    const std::string generic = sqlite3_errstr(code);
    if (!sqliteMessage.empty() && sqliteMessage != "not an error" && sqliteMessage != generic)
        words += " (" + std::string(sqliteMessage) + ")";
    else if (generic != words)
        words += " (" + generic + ")";
    return words;
}

std::string Seconds(int milliseconds) {
    // The g format drops trailing zeros: 2000 gives "2 s" and 250 gives "0.25 s".
    return fmt::format("{:g} s", milliseconds / 1000.0);
}

// "file:" URI of a path, for opening it with URI parameters.
std::string FileUri(const std::string& path) {
    std::string uri = "file:";
    // Unsigned, because std::isalnum is undefined for negative values other than EOF, which the
    // bytes of a UTF-8 name would give where char is signed.
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            // A ? or # left bare in a folder name would end the path and start the parameters or
            // the fragment; here ? becomes %3F.
            uri += fmt::format("%{:02X}", c);
        }
    }
    return uri;
}

using Values = std::vector<std::pair<std::string, int64_t>>;

// Every key and value of the settings table of the file at `name`, opened read-only without waiting;
// nullopt when it cannot be read.
std::optional<Values> ReadAll(const std::string& name, int extraFlags, const char* vfs) {
    sqlite3* db = nullptr;
    std::optional<Values> out;
    if (sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY | extraFlags, vfs) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &st, nullptr) == SQLITE_OK) {
            Values values;
            int rc = SQLITE_ROW;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                const unsigned char* key = sqlite3_column_text(st, 0);
                if (key) values.emplace_back(reinterpret_cast<const char*>(key), sqlite3_column_int64(st, 1));
            }
            // Only a scan that reached its end counts. An error half-way gives nullopt rather than
            // part of the values.
            if (rc == SQLITE_DONE) out = std::move(values);
        }
        sqlite3_finalize(st);
    }
    // Closed after a failed open as well, since SQLite usually hands out a connection even then;
    // closing null does nothing.
    sqlite3_close(db);
    return out;
}

// Clamps rather than wraps, as the column can hold 64 bits: 3000000000 becomes 2147483647.
int32_t ToInt32(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

Settings::Settings(const std::string& dataDirectory, Log& log, SettingsOptions options)
    : m_log(log), m_options(std::move(options)) {
    if (dataDirectory.empty()) {
        OpenInMemory();
        return;
    }
    std::error_code ec;
    fs::create_directories(dataDirectory, ec);
    if (ec) {
        m_log.Error(
            "settings: cannot create the data directory {}: {}; settings are kept in memory for this run",
            dataDirectory, ec.message());
        OpenInMemory();
        return;
    }
    const std::string path = (fs::path(dataDirectory) / "settings.db").string();
    // Set from here on, not for a run without a data directory: WriteInt and Erase count
    // memory-only changes only while this is set, and the destructor's warning depends on that
    // count.
    m_fileForMessages = path;
    // fs::status follows symbolic links, so a link to a regular file passes the test below.
    const fs::file_status status = fs::status(path, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        // A folder or a pipe of that name is someone else's: never opened (a pipe would block), never moved.
        OpenInMemory();
        m_log.Warn(
            "settings: {} is not a regular file; it is left as it is, and the game goes on with the "
            "default values, in memory for this run",
            path);
        return;
    }
    // Taken before Open, which creates a missing file; afterwards a file that was there could not
    // be told from a new one.
    const bool existed = fs::exists(status);

    const Opened first = Open(path);
    if (first.outcome == Outcome::Ok) return;
    // Closes the failed connection before the file is read again or renamed.
    m_db.reset();
    if (first.outcome == Outcome::Unusable) {
        if (existed) {
            KeepFileGoOnInMemory(path, first);
        } else {
            OpenInMemory();
            m_log.Error("settings: {} cannot be created: {}; settings are kept in memory for this run", path,
                        first.why);
        }
        return;
    }

    std::string movedTo;
    if (!MoveAside(path, movedTo)) {
        OpenInMemory();
        return;
    }
    // There is one retry only: if the fresh file fails for whatever reason, the run goes on in
    // memory.
    const Opened fresh = Open(path);
    if (fresh.outcome == Outcome::Ok) {
        m_log.Warn("settings: {} was damaged ({}); it was moved to {} and a fresh one is used", path,
                   first.why, movedTo);
        return;
    }
    m_db.reset();
    OpenInMemory();
    m_log.Error(
        "settings: {} was damaged ({}) and was moved to {}; a fresh one cannot be made ({}); settings "
        "are kept in memory for this run",
        path, first.why, movedTo, fresh.why);
}

Settings::~Settings() {
    // Changes are left here only after a failed store, which also set the lock wait to zero, so
    // the normal wait has to be put back.
    if (m_db && !m_unsaved.empty()) {
        // The last chance: wait as long as for any write.
        sqlite3_busy_timeout(m_db->db, m_options.busyWaitMs);
        if (!StoreUnsaved()) {
            std::string lost;
            size_t listed = 0;
            for (const auto& [key, value] : m_unsaved) {
                // Five changes are listed by name, and the sixth pass adds the rest as a number:
                // with 8 lost, it appends " and 3 more".
                if (listed++ == 5) {
                    lost += fmt::format(" and {} more", m_unsaved.size() - 5);
                    break;
                }
                lost += (listed > 1 ? ", " : "") + key + (value ? "=" + std::to_string(*value) : " (erased)");
            }
            m_log.Error("settings: {} changes could not be stored in {} and are lost: {}", m_unsaved.size(),
                        m_fileForMessages, lost);
        }
    }
    if (m_memoryOnlyChanges > 0)
        m_log.Warn(
            "settings: {} changes of this run were kept in memory only, because {} could not be used; "
            "they are not stored",
            m_memoryOnlyChanges, m_fileForMessages);
}

Settings::Opened Settings::Open(const std::string& path) {
    m_db = std::make_unique<Db>();
    const bool memory = path == ":memory:";
    // The in-memory database uses SQLite's default VFS even when the options name another.
    const char* vfs = memory || m_options.vfs.empty() ? nullptr : m_options.vfs.c_str();
    sqlite3*& db = m_db->db;
    const auto fail = [&](int code) {
        Opened o;
        o.code = code;
        o.outcome = IsDamage(code) ? Outcome::Damaged : Outcome::Unusable;
        o.why = Reason(code, m_db->Message());
        if (IsLock(code)) o.why += " for more than " + Seconds(m_options.busyWaitMs);
        // Without write permission SQLite opens the file read-only, and a WAL database then cannot go on.
        const bool readOnly = db && sqlite3_db_readonly(db, "main") == 1;
        // Reason already has these words for a plain SQLITE_READONLY, so they are put in front of
        // the other codes only.
        if ((code & 0xff) != SQLITE_READONLY &&
            (readOnly || (!memory && ::access(fs::path(path).parent_path().c_str(), W_OK) != 0)))
            o.why = "it or its folder is read-only: " + o.why;
        return o;
    };
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs);
    if (rc != SQLITE_OK) return fail(rc);
    // Without extended codes Reason could not tell SQLITE_IOERR_SHMSIZE, which it reports as a
    // full disk, from any other I/O error.
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, m_options.busyWaitMs);

    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(st);
    std::string check;
    if (rc == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        check = t ? reinterpret_cast<const char*>(t) : "";
    }
    // Db does not own this statement, so it is finalized before any return below; left open, it
    // would keep sqlite3_close from closing the connection.
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) return fail(rc);
    // quick_check answers with the single row "ok" for a sound database; otherwise its first row
    // describes a problem, cut here to 120 characters for the log.
    if (check != "ok") {
        Opened o;
        o.outcome = Outcome::Damaged;
        o.code = SQLITE_CORRUPT;
        o.why = "its integrity check failed: " + check.substr(0, 120);
        return o;
    }

    // A database with tables but none of ours belongs to another program, and one whose settings table
    // has another shape too: neither is changed in any way (not even its journal mode).
    int tables = 0, ours = 0;
    rc = sqlite3_prepare_v2(
        db,
        "SELECT count(*), count(CASE WHEN name = 'settings' THEN 1 END) FROM sqlite_master "
        "WHERE type = 'table'",
        -1, &st, nullptr);
    if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        tables = sqlite3_column_int(st, 0);
        ours = sqlite3_column_int(st, 1);
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) return fail(rc);
    // A new or empty database has no tables at all and goes on to get one. One with three tables,
    // none of them named settings, stops here.
    if (tables > 0 && ours == 0) {
        Opened o;
        o.outcome = Outcome::Unusable;
        o.code = SQLITE_ERROR;
        o.why = "it is a database of another program (it has no settings table)";
        return o;
    }
    // Stops at the first statement that fails and returns its code. Those already made belong to
    // m_db, which finalizes them.
    const auto prepare = [&] {
        int prc =
            sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &m_db->get, nullptr);
        if (prc == SQLITE_OK)
            prc = sqlite3_prepare_v2(db,
                                     "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                                     "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                                     -1, &m_db->put, nullptr);
        if (prc == SQLITE_OK)
            prc = sqlite3_prepare_v2(db, "DELETE FROM settings WHERE key = ?1", -1, &m_db->del, nullptr);
        return prc;
    };
    // An existing table is tried before anything is changed. A missing key or value column fails
    // here with SQLITE_ERROR, and so does a key column without the unique constraint that ON
    // CONFLICT(key) needs.
    if (ours > 0 && (rc = prepare()) != SQLITE_OK) {
        Opened o = fail(rc);
        if ((rc & 0xff) == SQLITE_ERROR)
            o.why = "its settings table is not the game's (" + m_db->Message() + ")";
        return o;
    }

    for (const char* sql :
         {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL",
          "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER "
          "NOT NULL)"}) {
        rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }
    // Without a table the statements could not be prepared earlier, because SQLite resolves table
    // names when it prepares.
    if (ours == 0 && (rc = prepare()) != SQLITE_OK) return fail(rc);
    // A trial read through the statement that TryReadInt will use. Finding a row or none is
    // equally good; any other result means the table cannot be read after the journal change.
    sqlite3_bind_text(m_db->get, 1, "", 0, SQLITE_STATIC);
    rc = sqlite3_step(m_db->get);
    sqlite3_reset(m_db->get);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) return fail(rc);
    // Set last, so that an Open that failed does not leave its path here.
    m_path = memory ? std::string() : path;
    return {};
}

void Settings::OpenInMemory() {
    m_path.clear();
    if (Open(":memory:").outcome != Outcome::Ok) {
        // With no database at all, changes stay in m_unsaved, and TryReadInt still answers from
        // there during this run.
        m_db.reset();
        m_log.Error("settings: cannot open an in-memory database; settings are not kept");
    }
}

void Settings::KeepFileGoOnInMemory(const std::string& path, const Opened& failure) {
    // Comes first because the values read from the file are stored through the put statement of
    // the in-memory database.
    OpenInMemory();
    const char* vfs = m_options.vfs.empty() ? nullptr : m_options.vfs.c_str();
    std::optional<Values> values = ReadAll(path, 0, vfs);
    // A read-only place cannot hold the journal files a plain read wants; read the file as it stands then.
    // Not while another program holds it: it may be writing.
    if (!values && !IsLock(failure.code))
        values = ReadAll(FileUri(path) + "?immutable=1", SQLITE_OPEN_URI, vfs);
    // The copy goes straight to the statement and not through WriteInt, so these values are not
    // counted as changes of this run. Only rows really stored are counted for the message.
    size_t copied = 0;
    if (values && m_db && m_db->put) {
        for (const auto& [key, value] : *values) {
            sqlite3_bind_text(m_db->put, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(m_db->put, 2, ToInt32(value));
            if (sqlite3_step(m_db->put) == SQLITE_DONE) ++copied;
            sqlite3_reset(m_db->put);
            sqlite3_clear_bindings(m_db->put);
        }
    }
    if (values)
        m_log.Warn(
            "settings: {} cannot be used: {}; it is left as it is, and the game goes on with the {} "
            "values read from it, in memory for this run",
            path, failure.why, copied);
    else
        m_log.Warn(
            "settings: {} cannot be used: {}; it is left as it is, and the game goes on with the "
            "default values, in memory for this run",
            path, failure.why);
}

// Renames the database and its journal files to the first free name: ".damaged", then
// ".damaged-1", ".damaged-2" and so on. Gives false when the database itself cannot be moved; a
// journal file that stays behind only gets a warning.
bool Settings::MoveAside(const std::string& path, std::string& movedTo) {
    std::error_code ec;
    std::string target = path + ".damaged";
    // The journal name is tested too, since a rename would replace a leftover "-wal" file from an
    // earlier move.
    for (int n = 1; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n)
        target = path + ".damaged-" + std::to_string(n);
    // The database goes first, so when this fails nothing has been moved yet.
    fs::rename(path, target, ec);
    if (ec) {
        m_log.Error(
            "settings: {} is damaged but cannot be moved aside ({}); it is left as it is, and settings "
            "are kept in memory for this run",
            path, ec.message());
        return false;
    }
    movedTo = target;
    // The journal files belong to the damaged database; a fresh one must not replay them.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::string side = path + suffix;
        if (fs::exists(side, ec)) {
            fs::rename(side, target + suffix, ec);
            if (ec) m_log.Warn("settings: cannot move {} aside with its database ({})", side, ec.message());
        }
    }
    return true;
}

std::optional<int32_t> Settings::TryReadInt(std::string_view key) const {
    // A pending erase is held as nullopt, so the key reads as absent even while its row is still
    // in the table.
    if (const auto it = m_unsaved.find(key); it != m_unsaved.end()) return it->second;
    if (!m_db || !m_db->get) return std::nullopt;
    sqlite3_stmt* st = m_db->get;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::optional<int32_t> out;
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) out = ToInt32(sqlite3_column_int64(st, 0));
    // Copied before the calls below, because SQLite may overwrite its message text on any later
    // call on the connection.
    const std::string message = rc == SQLITE_ROW || rc == SQLITE_DONE ? std::string() : m_db->Message();
    // A SELECT that stopped on a row keeps its read transaction open until it is reset.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
        if (m_readsFailing) {
            m_readsFailing = false;
            UpdateWait();
            m_log.Info("settings: reading {} works again (the failure has cleared)", m_fileForMessages);
        }
    } else if (!m_readsFailing) {
        m_readsFailing = true;
        UpdateWait();
        m_log.Error(
            "settings: cannot read {} from {}: {}; the defaults are used until reading works again "
            "(further failures are not logged until then)",
            key, m_fileForMessages.empty() ? "memory" : m_fileForMessages, Reason(rc, message));
    }
    return out;
}

bool Settings::Contains(std::string_view key) const {
    // A failed read gives nullopt just as a missing key does, so false does not prove that the key
    // is absent; ReadInt likewise gives its fallback in both cases.
    return TryReadInt(key).has_value();
}

int32_t Settings::ReadInt(std::string_view key, int32_t fallback) const {
    return TryReadInt(key).value_or(fallback);
}

bool Settings::WriteInt(std::string_view key, int32_t value) {
    // A newer change to the same key replaces the pending one, so after a failure only the last
    // value is stored.
    m_unsaved.insert_or_assign(std::string(key), value);
    // Counts calls, not keys: three writes to one key add three.
    if (!m_fileForMessages.empty() && InMemory()) ++m_memoryOnlyChanges;
    // False means that some change is still pending, perhaps one of an earlier key. The new value
    // can be read back during this run either way.
    return StoreUnsaved();
}

bool Settings::Erase(std::string_view key) {
    m_unsaved.insert_or_assign(std::string(key), std::nullopt);
    if (!m_fileForMessages.empty() && InMemory()) ++m_memoryOnlyChanges;
    return StoreUnsaved();
}

// Stores one value, or deletes the row when there is none, and returns SQLite's code: SQLITE_DONE
// is success, also for deleting a key that was not there. The caller must have checked that m_db
// and its statements exist.
int Settings::Put(std::string_view key, const std::optional<int32_t>& value, std::string& message) {
    sqlite3_stmt* st = value ? m_db->put : m_db->del;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // The DELETE statement has only the key as a parameter.
    if (value) sqlite3_bind_int64(st, 2, *value);
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE) message = m_db->Message();
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc;
}

// Picks the lock wait from the two failure flags, so a caller must change its flag before the
// call. The normal wait returns only when both flags are clear: with reads working again but
// writes still failing it stays zero.
void Settings::UpdateWait() const {
    // A game that waited seconds on every frame's read or write would stand still.
    if (m_db && m_db->db)
        sqlite3_busy_timeout(m_db->db, m_writesFailing || m_readsFailing ? 0 : m_options.busyWaitMs);
}

bool Settings::StoreUnsaved() {
    // The conditional yields a temporary string in both cases, and binding it to the reference
    // keeps it alive to the end of the function.
    const std::string& where = m_fileForMessages.empty() ? std::string("memory") : m_fileForMessages;
    // An entry is dropped only once it is stored, and the first failure ends the loop with the
    // rest kept. A locked file so costs one attempt per call, not one per key.
    while (!m_unsaved.empty()) {
        const auto it = m_unsaved.begin();
        std::string message;
        // With no connection to write to, the change is treated as a failed store and stays
        // pending.
        const int rc = m_db && m_db->put ? Put(it->first, it->second, message) : SQLITE_CANTOPEN;
        if (rc == SQLITE_DONE) {
            m_unsaved.erase(it);
            continue;
        }
        if (!m_writesFailing) {
            m_writesFailing = true;
            UpdateWait();
            m_log.Error(
                "settings: cannot store {} in {}: {}; it is kept in memory and stored with the next "
                "write that goes through (further failures are not logged until then)",
                it->first, where, Reason(rc, message));
        }
        return false;
    }
    // Reached only with nothing left pending, which is what lets the message say that every value
    // is stored.
    if (m_writesFailing) {
        m_writesFailing = false;
        UpdateWait();
        m_log.Info(
            "settings: storing in {} works again (the failure has cleared); every value kept meanwhile "
            "is stored",
            where);
    }
    return true;
}

}  // namespace reef
