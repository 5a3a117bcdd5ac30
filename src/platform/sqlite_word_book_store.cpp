// The word book on the desktop and in the tools: a table of its own in a SQLite file. The web build keeps
// it in the browser's storage.
#include <sqlite3.h>

#include "platform/sqlite_file.h"
#include "platform/word_book_store.h"

namespace zipai {

struct SqliteWordBookStore::Db {
    sqlite3* db = nullptr;
    sqlite3_stmt* all = nullptr;
    sqlite3_stmt* one = nullptr;
    sqlite3_stmt* put = nullptr;
};

namespace {

constexpr const char* kColumns =
    "kind, text, partner, meaning, screen, first_solved, last_solved, times_solved, seconds";

std::string columnText(sqlite3_stmt* s, int i) {
    const unsigned char* t = sqlite3_column_text(s, i);
    return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(s, i)))
             : std::string();
}

WordBookEntry rowOf(sqlite3_stmt* s) {
    WordBookEntry e;
    e.kind = columnText(s, 0);
    e.text = columnText(s, 1);
    e.partner = columnText(s, 2);
    e.meaning = columnText(s, 3);
    e.screen = columnText(s, 4);
    e.firstSolved = sqlite3_column_double(s, 5);
    e.lastSolved = sqlite3_column_double(s, 6);
    e.timesSolved = sqlite3_column_int(s, 7);
    e.seconds = static_cast<float>(sqlite3_column_double(s, 8));
    return e;
}

void bindText(sqlite3_stmt* s, int i, const std::string& text) {
    sqlite3_bind_text(s, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

SqliteWordBookStore::SqliteWordBookStore(const std::string& path) : path_(path) {
    open();
}

SqliteWordBookStore::~SqliteWordBookStore() {
    saveUnsaved();  // a last try: the file may take them now
    if (db_) close(db_);
}

void SqliteWordBookStore::close(Db* d) {
    sqlite3_finalize(d->all);
    sqlite3_finalize(d->one);
    sqlite3_finalize(d->put);
    sqlite3_close(d->db);
    delete d;
}

bool SqliteWordBookStore::open() {
    sqlite3* db = openSqliteFile(path_, "word book", error_);
    if (!db) return false;
    auto* d = new Db;
    d->db = db;
    const std::string select = std::string("SELECT ") + kColumns + " FROM word_book";
    const std::string selectOne = select + " WHERE kind = ?1 AND text = ?2 AND partner = ?3";
    const std::string upsert = std::string("INSERT INTO word_book (") + kColumns +
                               ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9) "
                               "ON CONFLICT(kind, text, partner) DO UPDATE SET meaning = excluded.meaning, "
                               "screen = excluded.screen, first_solved = excluded.first_solved, "
                               "last_solved = excluded.last_solved, times_solved = excluded.times_solved, "
                               "seconds = excluded.seconds";
    char* msg = nullptr;
    // The file writes through, as the preferences' does: a solve reported is on the disk. A read-only file
    // refuses the table's creation; one that has the table still serves its reads.
    sqlite3_exec(d->db,
                 "CREATE TABLE IF NOT EXISTS word_book (kind TEXT NOT NULL, text TEXT NOT NULL, "
                 "partner TEXT NOT NULL, meaning TEXT NOT NULL, screen TEXT NOT NULL, "
                 "first_solved REAL NOT NULL, last_solved REAL NOT NULL, times_solved INTEGER NOT NULL, "
                 "seconds REAL NOT NULL, PRIMARY KEY (kind, text, partner));",
                 nullptr, nullptr, &msg);
    if (sqlite3_prepare_v2(d->db, select.c_str(), -1, &d->all, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(d->db, selectOne.c_str(), -1, &d->one, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(d->db, upsert.c_str(), -1, &d->put, nullptr) != SQLITE_OK) {
        error_ = "the word book file " + path_ + " is not usable: " + (msg ? msg : sqlite3_errmsg(d->db));
        sqlite3_free(msg);
        close(d);
        return false;
    }
    sqlite3_free(msg);
    db_ = d;
    return true;
}

bool SqliteWordBookStore::reopenWritable() {
    // SQLite opens a read-only file read-only and such a connection stays so: a fresh one sees whether the
    // file takes writes again. The old one keeps serving reads until then.
    if (sqlite3_db_readonly(db_->db, "main") != 1) return true;
    Db* readOnly = db_;
    db_ = nullptr;
    if (open() && sqlite3_db_readonly(db_->db, "main") != 1) {
        close(readOnly);
        return true;
    }
    if (db_) close(db_);
    db_ = readOnly;
    return false;
}

std::vector<WordBookEntry> SqliteWordBookStore::load() const {
    std::vector<WordBookEntry> all;
    if (!db_) return all;
    sqlite3_reset(db_->all);
    while (sqlite3_step(db_->all) == SQLITE_ROW)
        all.push_back(rowOf(db_->all));
    sqlite3_reset(db_->all);
    return all;
}

bool SqliteWordBookStore::fetch(const WordBookEntry& key, WordBookEntry& out) const {
    if (!db_) return false;
    sqlite3_reset(db_->one);
    bindText(db_->one, 1, key.kind);
    bindText(db_->one, 2, key.text);
    bindText(db_->one, 3, key.partner);
    bool found = sqlite3_step(db_->one) == SQLITE_ROW;
    if (found) out = rowOf(db_->one);
    sqlite3_reset(db_->one);
    return found;
}

bool SqliteWordBookStore::save(const WordBookEntry& e, std::string& why) {
    if (!db_ && !open()) {
        why = error_;
        return false;
    }
    reopenWritable();
    sqlite3_stmt* s = db_->put;
    sqlite3_reset(s);
    bindText(s, 1, e.kind);
    bindText(s, 2, e.text);
    bindText(s, 3, e.partner);
    bindText(s, 4, e.meaning);
    bindText(s, 5, e.screen);
    sqlite3_bind_double(s, 6, e.firstSolved);
    sqlite3_bind_double(s, 7, e.lastSolved);
    sqlite3_bind_int(s, 8, e.timesSolved);
    sqlite3_bind_double(s, 9, static_cast<double>(e.seconds));
    // One statement outside an explicit transaction is its own transaction: committed on return.
    bool done = sqlite3_step(s) == SQLITE_DONE;
    if (!done) {
        error_ = "the word book file " + path_ + " cannot be written: " + sqlite3_errmsg(db_->db);
        why = error_;
    }
    sqlite3_reset(s);
    return done;
}

}  // namespace zipai
