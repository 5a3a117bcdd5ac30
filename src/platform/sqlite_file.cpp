/*
 * Opens a SQLite connection and sets its lock wait and sync mode.
 */
#include "platform/sqlite_file.h"

#include <filesystem>

namespace zipai {

sqlite3* openSqliteFile(const std::string& path, const std::string& what, std::string& error) {
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    // A failure stays in ec unread; the open below then reports it.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // A failed open usually still yields a handle: its message must be copied before the
        // close.
        error = "cannot open the " + what + " file " + path + ": " + sqlite3_errmsg(db);
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    sqlite3_exec(db, "PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    return db;
}

}  // namespace zipai
