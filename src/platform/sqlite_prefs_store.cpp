// The desktop's and the tools' preferences: a SQLite file. The web build has its own store.
#include "platform/prefs_store.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>

namespace zipai {

struct SqlitePrefsStore::Db {
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* put = nullptr;
};

SqlitePrefsStore::SqlitePrefsStore(const std::string& path) {
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    auto* d = new Db;
    if (sqlite3_open_v2(path.c_str(), &d->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        error_ = "cannot open the preferences file " + path + ": " + sqlite3_errmsg(d->db);
        sqlite3_close(d->db);
        delete d;
        return;
    }
    sqlite3_busy_timeout(d->db, 2000);
    char* msg = nullptr;
    // Full synchronous writes: a stored high score survives a crash or a power cut right after the call.
    if (sqlite3_exec(d->db,
                     "PRAGMA synchronous=FULL;"
                     "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value REAL NOT NULL);",
                     nullptr, nullptr, &msg) != SQLITE_OK ||
        sqlite3_prepare_v2(d->db, "SELECT value FROM prefs WHERE key = ?1", -1, &d->get, nullptr) !=
            SQLITE_OK ||
        sqlite3_prepare_v2(d->db,
                           "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           -1, &d->put, nullptr) != SQLITE_OK) {
        error_ = "the preferences file " + path + " is not usable: " + (msg ? msg : sqlite3_errmsg(d->db));
        sqlite3_free(msg);
        sqlite3_finalize(d->get);
        sqlite3_finalize(d->put);
        sqlite3_close(d->db);
        delete d;
        return;
    }
    db_ = d;
}

SqlitePrefsStore::~SqlitePrefsStore() {
    if (!db_) return;
    sqlite3_finalize(db_->get);
    sqlite3_finalize(db_->put);
    sqlite3_close(db_->db);
    delete db_;
}

float SqlitePrefsStore::getFloat(std::string_view key, float defaultValue) const {
    if (!db_) return defaultValue;
    sqlite3_reset(db_->get);
    sqlite3_bind_text(db_->get, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    float result = defaultValue;
    if (sqlite3_step(db_->get) == SQLITE_ROW) result = static_cast<float>(sqlite3_column_double(db_->get, 0));
    sqlite3_reset(db_->get);
    return result;
}

bool SqlitePrefsStore::hasKey(std::string_view key) const {
    if (!db_) return false;
    sqlite3_reset(db_->get);
    sqlite3_bind_text(db_->get, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    bool found = sqlite3_step(db_->get) == SQLITE_ROW;
    sqlite3_reset(db_->get);
    return found;
}

void SqlitePrefsStore::setFloat(std::string_view key, float value) {
    if (!db_) return;
    sqlite3_reset(db_->put);
    sqlite3_bind_text(db_->put, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_double(db_->put, 2, static_cast<double>(value));
    // One statement outside an explicit transaction is its own transaction: committed on return.
    if (sqlite3_step(db_->put) != SQLITE_DONE) error_ = sqlite3_errmsg(db_->db);
    sqlite3_reset(db_->put);
}

std::string defaultPrefsPath() {
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME");
        xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".local" / "share";
    else
        base = std::filesystem::temp_directory_path();
    return (base / "zipai" / "prefs.sqlite").string();
}

}  // namespace zipai
