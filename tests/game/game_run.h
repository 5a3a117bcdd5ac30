#pragma once

// Runs the game's executable for a test: its exit status, what it printed, and the JSON lines a
// command wrote to a file.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/temp_dir.h"

namespace game_test {

namespace fs = std::filesystem;

inline std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

using zipai::testing::TempDir;

struct CommandResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs a shell command line with its output into files of `dir`.
inline CommandResult runCommand(const std::string& command, const fs::path& dir) {
    fs::path out = dir / "out.txt", err = dir / "err.txt";
    int raw = std::system((command + " >" + quote(out.string()) + " 2>" + quote(err.string())).c_str());
    CommandResult r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = readAll(out);
    r.err = readAll(err);
    return r;
}

inline CommandResult runZipai(const std::string& args, const fs::path& dir) {
    return runCommand(quote(ZIPAI_BINARY) + " " + args, dir);
}

inline std::vector<nlohmann::json> jsonLines(const fs::path& file) {
    std::vector<nlohmann::json> rows;
    std::istringstream in(readAll(file));
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) rows.push_back(nlohmann::json::parse(line));
    return rows;
}

// The forty puzzle screens the level-select screens open: level 1 has no digit in its name.
inline std::vector<std::string> puzzleScreens() {
    std::vector<std::string> names;
    for (const char* row : {"KW_GameCY", "KW_GameTextText", "KW_GameXHY", "KW_GameYY"})
        for (int level = 1; level <= 10; ++level)
            names.push_back(std::string(row) + (level == 1 ? "" : std::to_string(level)));
    return names;
}

}  // namespace game_test
