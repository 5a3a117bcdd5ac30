// Opening the SQLite file that the preferences and the word book share: one way of opening it, so both
// stores create its folder, wait on each other's locks and write through to the disk alike.
#pragma once

#include <sqlite3.h>

#include <string>

namespace zipai {

// Opens (creating it and its folder if need be) the SQLite file at `path` for reading and writing, with
// a lock wait and full synchronous writes: a write the caller was told of is on the disk. On failure returns
// nullptr and sets `error` to "cannot open the WHAT file PATH: why".
sqlite3* openSqliteFile(const std::string& path, const std::string& what, std::string& error);

}  // namespace zipai
