// The preferences store survives a crash at any moment of a write: a writer process is killed with
// SIGKILL at random points, over and over, and after every kill the store opens, is whole, and holds every
// high score the writer had seen committed, never lower. ZIPAI_STORE_KILLS sets the number of kills.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/prefs_store.h"
#include "store_keys.h"

namespace {

namespace fs = std::filesystem;

int killsWanted() {
    const char* n = std::getenv("ZIPAI_STORE_KILLS");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 1000;
}

// A folder of this process's own: memory-backed when the machine has one, since a kill -9 leaves the
// kernel's page cache as it is wherever the file lives.
fs::path scratchDir() {
    fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path dir = base / ("zipai-store-crash-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

struct Child {
    pid_t pid = -1;
    int out = -1;  // the read end of its stdout
};

Child startWriter(const fs::path& store, unsigned seed) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    // posix_spawn: a fork and exec that does not copy this process's memory map first.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::string program = ZIPAI_STORE_WRITER, path = store.string(), s = std::to_string(seed);
    char* argv[] = {program.data(), path.data(), s.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    return {pid, fds[0]};
}

// Waits for the writer's "ready", said before it opens the store.
bool awaitReady(int fd) {
    char buf[6];
    size_t got = 0;
    for (ssize_t n; got < sizeof buf && (n = read(fd, buf + got, sizeof buf - got)) > 0;)
        got += static_cast<size_t>(n);
    return got == sizeof buf && std::string(buf, sizeof buf) == "ready\n";
}

// What the writer said up to its first committed write (waits two seconds at most).
std::string awaitFirstWrite(int fd) {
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
std::string drain(int fd) {
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<size_t>(n));
    close(fd);
    return text;
}

std::string integrity(const fs::path& store) {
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

TEST(StoreCrash, NoCommittedHighScoreIsLostOrLoweredByAKillAtAnyPointOfAWrite) {
    const fs::path dir = scratchDir();
    const fs::path store = dir / "prefs.sqlite";
    const int kills = killsWanted();
    std::mt19937 random(20261223);
    std::map<std::string, long> committed;  // the highest value the writer saw committed, per key
    int writesSeen = 0, killedBeforeAnyWrite = 0;

    for (int k = 0; k < kills; ++k) {
        Child child = startWriter(store, static_cast<unsigned>(random()));
        ASSERT_GT(child.pid, 0) << "cannot start " << ZIPAI_STORE_WRITER;
        ASSERT_TRUE(awaitReady(child.out)) << "the writer did not start: " << ZIPAI_STORE_WRITER;
        // Three kills in four land among the writes: after the first one, however slow the machine or the
        // build is. The others land from the moment the store opens (a journal left by the last kill is
        // rolled back then). Sometimes many writes go first.
        std::string said;
        if (random() % 4 != 0) said = awaitFirstWrite(child.out);
        int micros = static_cast<int>(random() % 2000);
        if (random() % 16 == 0) micros += static_cast<int>(random() % 20000);
        std::this_thread::sleep_for(std::chrono::microseconds(micros));
        kill(child.pid, SIGKILL);
        int status = 0;
        waitpid(child.pid, &status, 0);
        said += drain(child.out);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the writer stopped by itself (status " << status << "): a write was refused after kill " << k;

        std::istringstream lines(said);
        std::string key;
        long value = 0;
        int writes = 0;
        while (lines >> key >> value) {
            committed[key] = std::max(committed[key], value);
            ++writes;
        }
        writesSeen += writes;
        if (writes == 0) ++killedBeforeAnyWrite;

        zipai::SqlitePrefsStore reopened(store.string());
        ASSERT_TRUE(reopened.ok()) << "after kill " << k << ": " << reopened.error();
        for (const auto& [name, high] : committed)
            ASSERT_GE(reopened.getFloat(name, -1.0f), static_cast<float>(high))
                << "after kill " << k << ", " << name << " lost its committed value";
    }
    EXPECT_EQ(integrity(store), "ok");
    // The kills must land among writes, not all before the first one.
    EXPECT_GT(writesSeen, kills);
    EXPECT_LT(killedBeforeAnyWrite, kills / 3);
    std::printf("store crash test: %d kills, %d committed writes seen, %d kills before the first write\n",
                kills, writesSeen, killedBeforeAnyWrite);
    fs::remove_all(dir);
}

}  // namespace
