// The word book's stores: what a solve adds or counts, the order of the book, a file that survives its
// closing and refuses nothing it can keep, and the browser's item written whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <random>

#include "platform/prefs_store.h"
#include "platform/word_book_store.h"
#include "support/immutable_file.h"

namespace {

namespace fs = std::filesystem;
using zipai::SolvedEntry;
using zipai::WordBookEntry;
using zipai::WordBookStore;

// A directory for one test, removed when it goes out of scope. Two random numbers in the name keep
// tests that run at the same time apart.
struct TempDir {
    TempDir() {
        std::random_device seed;
        path = fs::temp_directory_path() / ("zipai-book-" + std::to_string(seed()) + std::to_string(seed()));
        fs::create_directories(path);
    }
    ~TempDir() {
        // A test that stops early can leave the file immutable, and the directory could not be
        // removed then. For the tests that never locked the file the call changes nothing that
        // matters.
        zipai::testing::setImmutable((path / "prefs.sqlite").string(), false);
        std::error_code ec;
        // The overload with an error code does not throw, which matters in a destructor; a
        // directory that cannot be removed is simply left behind.
        fs::remove_all(path, ec);
    }
    // Names the file without creating it; a store given this path finds no file on its first
    // opening.
    std::string file() const { return (path / "prefs.sqlite").string(); }
    fs::path path;
};

// Each kind of store, made fresh; the text store keeps its text in `text`.
struct StoreKind {
    const char* name;
    // Called again with the same directory and text, it opens what the previous store left. The
    // text is passed by reference and must outlive the store.
    std::function<std::unique_ptr<WordBookStore>(const TempDir&, std::string& text)> make;
};

const StoreKind kStores[] = {
    {"Memory", [](const TempDir&, std::string&) { return std::make_unique<zipai::MemoryWordBookStore>(); }},
    {"Sqlite",
     [](const TempDir& d, std::string&) { return std::make_unique<zipai::SqliteWordBookStore>(d.file()); }},
    {"Text",
     [](const TempDir&, std::string& text) {
         // The loader returns false for an empty text, which stands for an item that was never
         // written. The saver replaces the whole text, as a browser item is replaced, and both
         // lambdas refer to the fixture's string.
         return std::make_unique<zipai::TextWordBookStore>(
             [&text](std::string& out) {
                 out = text;
                 return !text.empty();
             },
             [&text](const std::string& t, std::string&) {
                 text = t;
                 return true;
             });
     }},
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a parameter;
// otherwise it would print the bytes of the struct.
void PrintTo(const StoreKind& kind, std::ostream* out) {
    *out << kind.name;
}

class EveryStore : public ::testing::TestWithParam<StoreKind> {
  protected:
    // The clock reads the caller's variable by reference, so a test moves time by assigning to it.
    // That variable must live as long as the store.
    std::unique_ptr<WordBookStore> make(double& now) {
        auto store = GetParam().make(dir, text);
        store->setClock([&now] { return now; });
        return store;
    }
    // A fixture member outlives the stores held in the test body, so a database is closed before
    // its directory is removed.
    TempDir dir;
    std::string text;
};

TEST_P(EveryStore, ASecondSolveCountsOnceMoreAndKeepsTheFirstSolveAndItsScreen) {
    double now = 1000;
    auto book = make(now);
    book->recordSolved({"word", "一心一意", "", "", "KW_GameCY", 12.5f});
    // Moved on between the solves so that the first and last times can be told apart.
    now = 5000;
    // Differs from the first solve in meaning, screen and seconds. The screen must stay the first
    // one, the seconds must become the new ones, and the meaning is taken because the entry had
    // none.
    book->recordSolved({"word", "一心一意", "", "專心，沒有別的念頭", "KW_ReviewCY", 3.0f});
    auto entries = book->entries();
    ASSERT_EQ(entries.size(), 1u);
    const WordBookEntry& e = entries[0];
    EXPECT_EQ(e.timesSolved, 2);
    EXPECT_EQ(e.firstSolved, 1000);
    EXPECT_EQ(e.lastSolved, 5000);
    EXPECT_EQ(e.screen, "KW_GameCY");
    EXPECT_EQ(e.meaning, "專心，沒有別的念頭") << "a meaning fills in one the first solve lacked";
    EXPECT_EQ(e.seconds, 3.0f) << "the time of the last solve";
}

TEST_P(EveryStore, KindTextAndPartnerNameAnEntryAndTheBookListsFirstSolvesFirst) {
    double now = 10;
    auto book = make(now);
    // The first and third solves differ in the partner alone, and the second has as its text what
    // the first has as its partner. Four entries result only if kind, text and partner are all
    // part of the key.
    const SolvedEntry solves[] = {
        {"pair", "外甥打燈籠", "照舊", "", "KW_GameXHY", 1},
        {"word", "照舊", "", "", "KW_ReviewXHY", 1},  // the same text, another kind: another entry
        {"pair", "外甥打燈籠", "照舅", "", "KW_GameXHY", 1},
        {"picture", "紅色", "", "", "KW_GameTextText3", 1},
    };
    for (const auto& s : solves) {
        book->recordSolved(s);
        // First solves fall at 10, 20, 30 and 40, so no two entries tie in the order.
        now += 10;
    }
    // Solved again at 50, the first entry has the latest last solve of all. It must still be
    // listed first, which shows that the order goes by the first solve.
    book->recordSolved(solves[0]);
    auto entries = book->entries();
    ASSERT_EQ(entries.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(entries[i].kind, solves[i].kind) << i;
        EXPECT_EQ(entries[i].text, solves[i].text) << i;
        EXPECT_EQ(entries[i].partner, solves[i].partner) << i;
    }
    EXPECT_EQ(entries[0].timesSolved, 2);
}

TEST_P(EveryStore, TheBookOfOneRunIsTheBookOfTheNext) {
    if (std::string(GetParam().name) == "Memory") GTEST_SKIP() << "memory keeps nothing after its run";
    double now = 77;
    // The store is a temporary and is destroyed at the end of this statement, so the next line
    // reads what was kept outside it.
    make(now)->recordSolved({"word", "人山人海", "", "人很多", "KW_GameCY2", 8.0f});
    auto reopened = make(now)->entries();
    ASSERT_EQ(reopened.size(), 1u);
    EXPECT_EQ(reopened[0].text, "人山人海");
    EXPECT_EQ(reopened[0].meaning, "人很多");
    EXPECT_EQ(reopened[0].screen, "KW_GameCY2");
    // The time comes back from the file or text and not from the clock, which this reopened store
    // has not been asked to use for a solve.
    EXPECT_EQ(reopened[0].firstSolved, 77);
    EXPECT_EQ(reopened[0].seconds, 8.0f);
}

// The store's name becomes the end of the test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Stores, EveryStore, ::testing::ValuesIn(kStores),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SqliteWordBook, ItsTableSitsBesideThePreferencesInOneFile) {
    TempDir dir;
    // Both stores stay open on the one file while writes alternate between them: preference,
    // solve, preference. A store that kept the file locked after writing, or replaced it whole,
    // would lose one of the others.
    zipai::SqlitePrefsStore prefs(dir.file());
    zipai::SqliteWordBookStore book(dir.file());
    prefs.setFloat("KW_GameCYHighScore", 1200.0f);
    book.recordSolved({"word", "自言自語", "", "", "KW_GameCY", 2});
    prefs.setFloat("SoundVolume", 0.0f);
    // Read through newly opened stores, so the values come from the file and not from what the
    // first two hold in memory.
    EXPECT_EQ(zipai::SqlitePrefsStore(dir.file()).getFloat("KW_GameCYHighScore", 0), 1200.0f);
    EXPECT_EQ(zipai::SqliteWordBookStore(dir.file()).entries().size(), 1u);
}

TEST(SqliteWordBook, TextsAreKeptAsTheyAreNeverReadAsSql) {
    TempDir dir;
    // Pasted into a quoted SQL literal, this would close the literal, end the statement and drop
    // the table. Bound as a value it is just a text.
    const std::string odd = "x'); DROP TABLE word_book; --";
    {
        // The block closes the store before the file is opened again.
        zipai::SqliteWordBookStore book(dir.file());
        book.recordSolved({"word", odd, "", "引號 \" ' 與 ;", "KW_GameCY", 1});
    }
    auto entries = zipai::SqliteWordBookStore(dir.file()).entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].text, odd);
    EXPECT_EQ(entries[0].meaning, "引號 \" ' 與 ;");
}

// A file that refuses writes (made immutable, as root can) costs the file the solves, not the run: they are
// kept and listed, the player is told once, and they reach the file at the first solve after it takes
// writes again.
TEST(SqliteWordBook, AFileThatRefusesWritesKeepsTheSolvesTellsOnceAndWritesThemWhenItCan) {
    TempDir dir;
    // Creates the file, its table and one entry while writing is still possible; the store opened
    // on the locked file below needs them to be there.
    zipai::SqliteWordBookStore(dir.file()).recordSolved({"word", "一心一意", "", "", "KW_GameCY", 1});
    if (!zipai::testing::setImmutable(dir.file(), true))
        GTEST_SKIP() << "this file system cannot make a file read-only for root";
    std::vector<std::string> told;
    {
        zipai::SqliteWordBookStore book(dir.file());
        // Opening is no failure on a file that can be read but not written; the refusal shows at
        // the first solve.
        ASSERT_TRUE(book.ok()) << book.error();
        book.onUnsaved([&](const std::string& why) { told.push_back(why); });
        // One new entry and one repeat of an entry in the file, since the two are kept
        // differently: one adds a row, the other raises a count. Both fail to be written, yet the
        // player is told once.
        book.recordSolved({"word", "人山人海", "", "", "KW_GameCY", 1});
        book.recordSolved({"word", "一心一意", "", "", "KW_GameCY", 1});
        EXPECT_EQ(told.size(), 1u);
        auto entries = book.entries();
        ASSERT_EQ(entries.size(), 2u) << "the book lists what it could not write";
        // One solve read from the file and one still waiting make 2.
        EXPECT_EQ(entries[0].timesSolved, 2);
        // A second store sees what the file holds, which is the one entry from before the lock.
        EXPECT_EQ(zipai::SqliteWordBookStore(dir.file()).entries().size(), 1u) << "the file took nothing";

        ASSERT_TRUE(zipai::testing::setImmutable(dir.file(), false));
        // This solve takes the waiting ones with it, so the file gains two entries and a raised
        // count from a single call.
        book.recordSolved({"word", "自言自語", "", "", "KW_GameCY", 1});
        EXPECT_EQ(told.size(), 1u);
    }
    // Read after the first store has closed: one old entry, one that waited and one new make 3.
    auto written = zipai::SqliteWordBookStore(dir.file()).entries();
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(written[0].text, "一心一意");
    // Still 2: the waiting repeat was added once, and not a second time when the write finally
    // went through.
    EXPECT_EQ(written[0].timesSolved, 2);
}

TEST(TextWordBook, AStorageThatRefusesTheItemKeepsTheBookForTheVisitAndTellsOnce) {
    int told = 0;
    // The saver reads this flag by reference, so the storage can be made to accept again in the
    // middle of the test.
    bool full = true;
    std::string kept;
    // The loader reports no item, so the book starts empty.
    zipai::TextWordBookStore book([](std::string&) { return false; },
                                  [&](const std::string& t, std::string& why) {
                                      if (full) {
                                          why = "full";
                                          return false;
                                      }
                                      kept = t;
                                      return true;
                                  });
    book.onUnsaved([&](const std::string&) { ++told; });
    // Two refused writes and one message: being told is tied to the start of the trouble, not to
    // each solve.
    book.recordSolved({"word", "一心一意", "", "", "KW_GameCY", 1});
    book.recordSolved({"word", "人山人海", "", "", "KW_GameCY", 1});
    EXPECT_EQ(told, 1);
    EXPECT_EQ(book.entries().size(), 2u);
    full = false;
    // One accepted write is enough to bring the item up to date, because the text holds the whole
    // book and not just the latest solve.
    book.recordSolved({"word", "自言自語", "", "", "KW_GameCY", 1});
    std::vector<WordBookEntry> written;
    std::string why;
    ASSERT_TRUE(zipai::TextWordBookStore::fromText(kept, written, why)) << why;
    EXPECT_EQ(written.size(), 3u) << "the whole book is in the one item";
}

// What another page, an old version or a hand left in the item.
TEST(TextWordBook, AnItemThatIsNoBookIsSaidAndABadEntryIsLeftOut) {
    struct Case {
        const char* text;
        // Whether the text as a whole is accepted; a bad entry inside a proper book does not
        // change that.
        bool isBook;
        size_t entries;
    };
    // A book is an object whose entries member is an array, so a bare array and a number in its
    // place are refused, while an empty array is fine. In the last case four items come down to
    // one: a number as text, a bare string and an empty text are each dropped.
    const Case cases[] = {
        {"not json", false, 0},
        {"[1, 2]", false, 0},
        {R"({"entries": 3})", false, 0},
        {R"({"entries": []})", true, 0},
        {R"({"entries": [{"kind": "word", "text": "一心一意", "partner": "", "meaning": "", "screen": "",
             "firstSolved": 1, "lastSolved": 2, "timesSolved": 1, "seconds": 0.5},
             {"kind": "word", "text": 7}, "x",
             {"kind": "word", "text": "", "partner": "", "meaning": "", "screen": "",
             "firstSolved": 1, "lastSolved": 2, "timesSolved": 1, "seconds": 0.5}]})",
         true, 1},
    };
    for (const Case& c : cases) {
        std::vector<WordBookEntry> out;
        std::string why;
        EXPECT_EQ(zipai::TextWordBookStore::fromText(c.text, out, why), c.isBook) << c.text;
        EXPECT_EQ(out.size(), c.entries) << c.text;
        // The same text goes through a whole store as well, which must agree with the parser and
        // still be usable, with no entries, after a text it refused.
        zipai::TextWordBookStore store(
            [&](std::string& t) {
                t = c.text;
                return true;
            },
            [](const std::string&, std::string&) { return true; });
        // A dropped entry leaves the error empty; an error is set when the text is no book.
        EXPECT_EQ(store.error().empty(), c.isBook) << c.text;
        EXPECT_EQ(store.entries().size(), c.entries) << c.text;
    }
}

}  // namespace
