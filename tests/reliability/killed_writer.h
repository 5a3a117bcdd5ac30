#pragma once

// What the stores' crash tests share: a writer process started with its stdout into a pipe, killed with
// SIGKILL at a random point, and what it said it had committed before it died.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sqlite3.h>

extern char** environ;

namespace reliability {

namespace fs = std::filesystem;

// How many kills a crash test makes: the variable's number when it is a positive one, else `fallback`
// (a long run sets it; CI keeps the default).
inline int killsWanted(const char* variable, int fallback) {
    const char* n = std::getenv(variable);
    return n && std::atoi(n) > 0 ? std::atoi(n) : fallback;
}

// A folder of this process's own: memory-backed when the machine has one, since a kill -9 leaves the
// kernel's page cache as it is wherever the file lives.
inline fs::path scratchDir(const std::string& name) {
    fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path dir = base / ("zipai-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

struct Child {
    pid_t pid = -1;
    int out = -1;  // the read end of its stdout
};

// Starts `program STORE SEED` with its stdout into a pipe.
inline Child startWriter(const std::string& writer, const fs::path& store, unsigned seed) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    // posix_spawn: a fork and exec that does not copy this process's memory map first.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::string program = writer, path = store.string(), s = std::to_string(seed);
    char* argv[] = {program.data(), path.data(), s.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    return {pid, fds[0]};
}

// Waits for the writer's "ready", said before it opens the store.
inline bool awaitReady(int fd) {
    char buf[6];
    size_t got = 0;
    for (ssize_t n; got < sizeof buf && (n = read(fd, buf + got, sizeof buf - got)) > 0;)
        got += static_cast<size_t>(n);
    return got == sizeof buf && std::string(buf, sizeof buf) == "ready\n";
}

// What the writer said up to its first committed write (waits two seconds at most).
inline std::string awaitFirstWrite(int fd) {
    std::string text;
    char buf[256];
    while (text.find('\n') == std::string::npos) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 2000) <= 0) break;
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) break;
        text.append(buf, static_cast<size_t>(n));
    }
    return text;
}

// Everything the writer said before it died: "KEY VALUE" lines, the committed writes.
inline std::string drain(int fd) {
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<size_t>(n));
    close(fd);
    return text;
}

inline std::string integrity(const fs::path& store) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return result;
}

}  // namespace reliability
