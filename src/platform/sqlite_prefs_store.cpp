// The desktop's and the tools' preferences: a SQLite file. The web build has its own store.
#include "platform/prefs_store.h"
#include "platform/sqlite_file.h"
#include "platform/user_folder.h"

#include <sqlite3.h>

#include <filesystem>

namespace zipai {

struct SqlitePrefsStore::Db {
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* put = nullptr;
};

SqlitePrefsStore::SqlitePrefsStore(const std::string& path) : path_(path) {
    open();
}

bool SqlitePrefsStore::open() {
    sqlite3* db = openSqliteFile(path_, "preferences", error_);
    if (!db) return false;
    auto* d = new Db;
    d->db = db;
    char* msg = nullptr;
    // The file writes through (see openSqliteFile): a stored high score survives a crash or a power cut
    // right after the call.
    if (sqlite3_exec(d->db,
                     "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value REAL NOT NULL);",
                     nullptr, nullptr, &msg) != SQLITE_OK ||
        sqlite3_prepare_v2(d->db, "SELECT value FROM prefs WHERE key = ?1", -1, &d->get, nullptr) !=
            SQLITE_OK ||
        sqlite3_prepare_v2(d->db,
                           "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           -1, &d->put, nullptr) != SQLITE_OK) {
        error_ = "the preferences file " + path_ + " is not usable: " + (msg ? msg : sqlite3_errmsg(d->db));
        sqlite3_free(msg);
        sqlite3_finalize(d->get);
        sqlite3_finalize(d->put);
        sqlite3_close(d->db);
        delete d;
        return false;
    }
    db_ = d;
    return true;
}

void SqlitePrefsStore::close(Db* d) {
    sqlite3_finalize(d->get);
    sqlite3_finalize(d->put);
    sqlite3_close(d->db);
    delete d;
}

SqlitePrefsStore::~SqlitePrefsStore() {
    writeUnsaved();  // a last try: the file may take them now
    if (db_) close(db_);
}

float SqlitePrefsStore::getFloat(std::string_view key, float defaultValue) const {
    if (auto it = unsaved_.find(key); it != unsaved_.end()) return it->second;
    if (!db_) return defaultValue;
    sqlite3_reset(db_->get);
    sqlite3_bind_text(db_->get, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    float result = defaultValue;
    if (sqlite3_step(db_->get) == SQLITE_ROW) result = static_cast<float>(sqlite3_column_double(db_->get, 0));
    sqlite3_reset(db_->get);
    return result;
}

bool SqlitePrefsStore::hasKey(std::string_view key) const {
    if (unsaved_.find(key) != unsaved_.end()) return true;
    if (!db_) return false;
    sqlite3_reset(db_->get);
    sqlite3_bind_text(db_->get, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    bool found = sqlite3_step(db_->get) == SQLITE_ROW;
    sqlite3_reset(db_->get);
    return found;
}

bool SqlitePrefsStore::write(const std::string& key, float value) {
    sqlite3_reset(db_->put);
    sqlite3_bind_text(db_->put, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_double(db_->put, 2, static_cast<double>(value));
    // One statement outside an explicit transaction is its own transaction: committed on return.
    bool done = sqlite3_step(db_->put) == SQLITE_DONE;
    if (!done) error_ = "the preferences file " + path_ + " cannot be written: " + sqlite3_errmsg(db_->db);
    sqlite3_reset(db_->put);
    return done;
}

bool SqlitePrefsStore::writeUnsaved() {
    if (unsaved_.empty()) return true;
    if (!db_ && !open()) return false;
    if (sqlite3_db_readonly(db_->db, "main") == 1) {
        // SQLite opened a read-only file read-only, and such a connection stays so: a fresh one sees
        // whether the file takes writes again. The old one keeps serving reads until then.
        Db* readOnly = db_;
        db_ = nullptr;
        if (open() && sqlite3_db_readonly(db_->db, "main") != 1) {
            close(readOnly);
        } else {
            if (db_) close(db_);
            db_ = readOnly;
        }
    }
    for (auto it = unsaved_.begin(); it != unsaved_.end(); it = unsaved_.erase(it))
        if (!write(it->first, it->second)) return false;
    return true;
}

void SqlitePrefsStore::setFloat(std::string_view key, float value) {
    // Kept first, written with anything still waiting: the newest value of a key is the one written.
    unsaved_[std::string(key)] = value;
    if (writeUnsaved() || told_) return;
    told_ = true;
    if (tellUnsaved_) tellUnsaved_(error_);
}

std::string defaultPrefsPath() {
    std::filesystem::path base = userFolder("XDG_DATA_HOME", ".local/share");
    if (base.empty()) base = std::filesystem::temp_directory_path();
    return (base / "zipai" / "prefs.sqlite").string();
}

}  // namespace zipai
