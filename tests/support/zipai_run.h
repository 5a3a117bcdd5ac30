#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Runs the zipai program as a player's machine would and reads what it printed and traced. Shared by the
// tests that drive whole screens through `zipai sim`.
namespace zipai::testing {

inline std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string quote(const std::string& s) {
    return "'" + s + "'";
}

struct ZipaiRun {
    int status = -1;
    std::vector<std::string> out;  // standard output, a line each
    std::string err;
    std::vector<nlohmann::json> trace;

    std::vector<nlohmann::json> events(const std::string& name) const {
        std::vector<nlohmann::json> found;
        for (const auto& e : trace)
            if (e["event"] == name) found.push_back(e);
        return found;
    }
    std::vector<std::string> values(const std::string& name, const std::string& key) const {
        std::vector<std::string> found;
        for (const auto& e : events(name))
            found.push_back(e.value(key, ""));
        return found;
    }
};

// `arguments` follow the program's name; the run writes its trace, output and errors into a folder of
// its own (named after `tag` and the process, so parallel tests never share one), removed afterwards.
inline ZipaiRun runZipai(const std::string& arguments, const std::string& tag) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("zipai_run_" + tag + "_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string cmd = quote(ZIPAI_BINARY) + " " + arguments + " --trace " +
                      quote((dir / "trace.jsonl").string()) + " >" + quote((dir / "out.txt").string()) +
                      " 2>" + quote((dir / "err.txt").string());
    ZipaiRun r;
    int raw = std::system(cmd.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::istringstream out(readAll(dir / "out.txt"));
    for (std::string line; std::getline(out, line);)
        r.out.push_back(line);
    r.err = readAll(dir / "err.txt");
    std::istringstream trace(readAll(dir / "trace.jsonl"));
    for (std::string line; std::getline(trace, line);)
        r.trace.push_back(nlohmann::json::parse(line));
    fs::remove_all(dir);
    return r;
}

}  // namespace zipai::testing
