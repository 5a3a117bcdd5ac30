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

#include "killed_writer.h"
#include "platform/prefs_store.h"
#include "store_keys.h"

namespace {

namespace fs = std::filesystem;
using namespace reliability;

TEST(StoreCrash, NoCommittedHighScoreIsLostOrLoweredByAKillAtAnyPointOfAWrite) {
    const fs::path dir = scratchDir("store-crash");
    const fs::path store = dir / "prefs.sqlite";
    const int kills = killsWanted("ZIPAI_STORE_KILLS", 1000);
    std::mt19937 random(20261223);
    std::map<std::string, long> committed;  // the highest value the writer saw committed, per key
    int writesSeen = 0, killedBeforeAnyWrite = 0;

    for (int k = 0; k < kills; ++k) {
        Child child = startWriter(ZIPAI_STORE_WRITER, store, static_cast<unsigned>(random()));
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
