// The word book survives a crash at any moment of a write, beside the preferences in the same file: a
// writer that records solves and raises a high score in turn is killed with SIGKILL at random points,
// over and over, and after every kill the file opens, is whole, and its book holds every solve the writer
// had seen committed, with the first solve of each entry as it was. ZIPAI_WORD_BOOK_KILLS sets the number
// of kills.
#include <chrono>
#include <cstdlib>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "killed_writer.h"
#include "platform/prefs_store.h"
#include "platform/word_book_store.h"

namespace {

using namespace reliability;

TEST(WordBookCrash, NoCommittedSolveIsLostByAKillAtAnyPointOfAWrite) {
    const fs::path dir = scratchDir("word-book-crash");
    const fs::path file = dir / "prefs.sqlite";
    const int kills = killsWanted("ZIPAI_WORD_BOOK_KILLS", 300);
    std::mt19937 random(20261224);
    std::map<std::string, int> committed;  // the most solves the writer saw committed, per entry
    std::map<std::string, double> firstSolved;
    int writesSeen = 0;

    for (int k = 0; k < kills; ++k) {
        Child child = startWriter(ZIPAI_WORD_BOOK_WRITER, file, static_cast<unsigned>(random()));
        ASSERT_GT(child.pid, 0) << "cannot start " << ZIPAI_WORD_BOOK_WRITER;
        ASSERT_TRUE(awaitReady(child.out)) << "the writer did not start: " << ZIPAI_WORD_BOOK_WRITER;
        std::string said;
        if (random() % 4 != 0) said = awaitFirstWrite(child.out);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        kill(child.pid, SIGKILL);
        int status = 0;
        waitpid(child.pid, &status, 0);
        said += drain(child.out);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the writer stopped by itself (status " << status << "): a write was refused after kill " << k;

        std::istringstream lines(said);
        std::string text;
        int times = 0;
        while (lines >> text >> times) {
            committed[text] = std::max(committed[text], times);
            ++writesSeen;
        }

        zipai::SqliteWordBookStore reopened(file.string());
        ASSERT_TRUE(reopened.ok()) << "after kill " << k << ": " << reopened.error();
        std::map<std::string, zipai::WordBookEntry> book;
        for (const auto& e : reopened.entries())
            book[e.text] = e;
        for (const auto& [entry, solves] : committed) {
            ASSERT_TRUE(book.count(entry)) << "after kill " << k << ", " << entry << " left the book";
            ASSERT_GE(book[entry].timesSolved, solves)
                << "after kill " << k << ", " << entry << " lost a solve";
            if (!firstSolved.count(entry)) firstSolved[entry] = book[entry].firstSolved;
            ASSERT_EQ(book[entry].firstSolved, firstSolved[entry]) << entry << "'s first solve moved";
        }
        ASSERT_TRUE(zipai::SqlitePrefsStore(file.string()).ok()) << "after kill " << k;
    }
    EXPECT_EQ(integrity(file), "ok");
    EXPECT_GT(writesSeen, kills);
    std::printf("word book crash test: %d kills, %d committed solves seen\n", kills, writesSeen);
    fs::remove_all(dir);
}

}  // namespace
