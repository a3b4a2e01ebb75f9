#include "engine/storage/settings.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#include "engine/app/log.h"

namespace reef {

struct Settings::Db {
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;

    ~Db() {
        sqlite3_finalize(get);
        sqlite3_finalize(put);
        sqlite3_finalize(del);
        if (db) sqlite3_close(db);
    }
    std::string Error() const { return db ? sqlite3_errmsg(db) : "cannot open"; }
};

namespace {

// Runs a statement that returns at most one text row (a PRAGMA); returns the first column or nullopt.
std::optional<std::string> QueryText(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return std::nullopt;
    std::optional<std::string> out;
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        out = t ? reinterpret_cast<const char*>(t) : "";
    } else if (rc == SQLITE_DONE) {
        out = "";
    }
    sqlite3_finalize(st);
    return out;
}

}  // namespace

Settings::Settings(const std::string& dataDirectory, Log& log) : m_log(log) {
    if (dataDirectory.empty()) {
        OpenInMemory();
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(dataDirectory, ec);
    if (ec) {
        m_log.Error("settings: cannot create the data directory {}: {}; settings are kept in memory only",
                    dataDirectory, ec.message());
        OpenInMemory();
        return;
    }
    const std::string path = (std::filesystem::path(dataDirectory) / "settings.db").string();
    if (Open(path)) return;
    m_log.Warn("settings: {} is damaged or unreadable ({}); it is moved aside and a fresh one is used", path,
               m_db ? m_db->Error() : std::string("cannot open"));
    m_db.reset();
    MoveAside(path);
    if (Open(path)) return;
    m_log.Error("settings: cannot create {}; settings are kept in memory only", path);
    m_db.reset();
    OpenInMemory();
}

Settings::~Settings() = default;

bool Settings::Open(const std::string& path) {
    m_db = std::make_unique<Db>();
    if (sqlite3_open_v2(path.c_str(), &m_db->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
        return false;
    sqlite3_busy_timeout(m_db->db, 1000);
    const auto check = QueryText(m_db->db, "PRAGMA quick_check");
    if (!check || *check != "ok") return false;
    const auto mode = QueryText(m_db->db, "PRAGMA journal_mode=WAL");
    if (!mode) return false;
    if (sqlite3_exec(m_db->db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    if (sqlite3_exec(
            m_db->db,
            "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)",
            nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    if (sqlite3_prepare_v2(m_db->db, "SELECT value FROM settings WHERE key = ?1", -1, &m_db->get, nullptr) !=
            SQLITE_OK ||
        sqlite3_prepare_v2(m_db->db,
                           "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           -1, &m_db->put, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(m_db->db, "DELETE FROM settings WHERE key = ?1", -1, &m_db->del, nullptr) !=
            SQLITE_OK)
        return false;
    // A table with the right name but the wrong shape counts as damaged too.
    sqlite3_bind_text(m_db->get, 1, "", 0, SQLITE_STATIC);
    const int rc = sqlite3_step(m_db->get);
    sqlite3_reset(m_db->get);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) return false;
    m_path = path;
    return true;
}

void Settings::OpenInMemory() {
    m_path.clear();
    const bool ok = Open(":memory:");
    m_path.clear();
    if (!ok) m_log.Error("settings: cannot open an in-memory database; settings are not kept");
}

void Settings::MoveAside(const std::string& path) {
    std::error_code ec;
    std::string target = path + ".damaged";
    for (int n = 1; std::filesystem::exists(target, ec); ++n) target = path + ".damaged-" + std::to_string(n);
    std::filesystem::rename(path, target, ec);
    if (ec) {
        m_log.Error("settings: cannot move {} aside: {}", path, ec.message());
        std::filesystem::remove(path, ec);
    } else {
        m_log.Warn("settings: the damaged file was kept as {}", target);
    }
    // The journal files belong to the damaged database; a fresh one must not replay them.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::string side = path + suffix;
        if (std::filesystem::exists(side, ec)) std::filesystem::rename(side, target + suffix, ec);
    }
}

std::optional<int32_t> Settings::TryReadInt(std::string_view key) const {
    if (!m_db || !m_db->get) return std::nullopt;
    sqlite3_stmt* st = m_db->get;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::optional<int32_t> out;
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        out = static_cast<int32_t>(sqlite3_column_int64(st, 0));
    } else if (rc != SQLITE_DONE) {
        m_log.Error("settings: cannot read {}: {}", key, m_db->Error());
    }
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return out;
}

bool Settings::Contains(std::string_view key) const {
    return TryReadInt(key).has_value();
}

int32_t Settings::ReadInt(std::string_view key, int32_t fallback) const {
    return TryReadInt(key).value_or(fallback);
}

bool Settings::WriteInt(std::string_view key, int32_t value) {
    if (!m_db || !m_db->put) return false;
    sqlite3_stmt* st = m_db->put;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(st, 2, value);
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rc != SQLITE_DONE) {
        m_log.Error("settings: cannot store {}: {}", key, m_db->Error());
        return false;
    }
    return true;
}

bool Settings::Erase(std::string_view key) {
    if (!m_db || !m_db->del) return false;
    sqlite3_stmt* st = m_db->del;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc == SQLITE_DONE;
}

}  // namespace reef
