#include <gmock/gmock.h>

#include <unistd.h>

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/immutable_file.h"
#include "test_components.h"

namespace zipai::test {
namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, removed afterwards.
class Prefs : public ::testing::Test {
  protected:
    Prefs() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("zipai-prefs-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir);
    }
    ~Prefs() override { fs::remove_all(dir); }
    fs::path dir;
};

const std::pair<const char*, float> kEntries[] = {
    {"KW_GameCY3HighScore", 1500.0f},
    {"SoundVolume", 0.0f},
    {"a'; DROP TABLE prefs;--", 1.0f},
    {"Robert\"); DELETE FROM prefs; --", 2.5f},
    {"", -3.25f},
    {"最高得分", 42.0f},
    {"ab", 1.0f},
    {"AB", 2.0f},
};

TEST_F(Prefs, ValuesSurviveAReopenOfTheFileAndKeysAreStoredVerbatim) {
    const std::string path = (dir / "nested" / "prefs.sqlite").string();
    {
        SqlitePrefsStore store(path);
        ASSERT_TRUE(store.ok()) << store.error();
        for (const auto& [key, value] : kEntries)
            store.setFloat(key, value);
        store.setFloat("KW_GameCY3HighScore", 1750.0f);  // a rewrite replaces the value
    }
    SqlitePrefsStore reopened(path);
    ASSERT_TRUE(reopened.ok()) << reopened.error();
    for (const auto& [key, value] : kEntries) {
        float expected = std::string(key) == "KW_GameCY3HighScore" ? 1750.0f : value;
        EXPECT_TRUE(reopened.hasKey(key)) << key;
        EXPECT_EQ(reopened.getFloat(key, -1.0f), expected) << key;
    }
    EXPECT_FALSE(reopened.hasKey("KW_GameCY4HighScore"));
    EXPECT_EQ(reopened.getFloat("KW_GameCY4HighScore", 7.0f), 7.0f);
    EXPECT_FALSE(reopened.hasKey("a")) << "no pattern matching on keys";
}

TEST_F(Prefs, MemoryStoreReadsBackWhatWasWritten) {
    MemoryPrefsStore store;
    for (const auto& [key, value] : kEntries)
        store.setFloat(key, value);
    for (const auto& [key, value] : kEntries)
        EXPECT_EQ(store.getFloat(key, -1.0f), value) << key;
    EXPECT_EQ(store.getFloat("absent", 3.0f), 3.0f);
    EXPECT_FALSE(store.hasKey("absent"));
}

TEST_F(Prefs, AFileThatCannotBeOpenedSaysWhyAndKeepsWritesForTheRun) {
    fs::create_directories(dir / "taken");
    SqlitePrefsStore store((dir / "taken").string());  // a folder, not a file
    EXPECT_FALSE(store.ok());
    EXPECT_THAT(store.error(), ::testing::HasSubstr("taken"));
    EXPECT_EQ(store.getFloat("x", 5.0f), 5.0f);
    store.setFloat("x", 1.0f);
    EXPECT_EQ(store.getFloat("x", 5.0f), 1.0f) << "the run goes on with what it wrote";
    EXPECT_TRUE(store.hasKey("x"));
    EXPECT_EQ(store.unsavedCount(), 1u);
}

// The file as another program sees it (a fresh store), and whether the file is made immutable, which
// stops writes even for root where a file mode does not.
float onDisk(const fs::path& path, const char* key) {
    SqlitePrefsStore reader(path.string());
    return reader.getFloat(key, -1.0f);
}
bool setImmutable(const fs::path& path, bool on) {
    return zipai::testing::setImmutable(path.string(), on);
}

// A read-only file once lost every new score in silence: now the score is kept for the run, the player is
// told once, and the score reaches the file at the first write after the file takes writes again.
TEST_F(Prefs, AReadOnlyFileKeepsNewScoresTellsOnceAndWritesThemWhenItCan) {
    fs::create_directories(dir);
    const fs::path path = dir / "prefs.sqlite";
    SqlitePrefsStore(path.string()).setFloat("KW_GameCYHighScore", 800.0f);
    if (!setImmutable(path, true)) GTEST_SKIP() << "this file system cannot make a file read-only for root";
    std::vector<std::string> told;
    {
        SqlitePrefsStore store(path.string());
        ASSERT_TRUE(store.ok()) << store.error();
        store.onUnsaved([&](const std::string& why) { told.push_back(why); });
        store.setFloat("KW_GameCYHighScore", 1200.0f);
        store.setFloat("SoundVolume", 0.0f);
        EXPECT_EQ(store.getFloat("KW_GameCYHighScore", 0.0f), 1200.0f) << "reads see the kept score";
        EXPECT_EQ(store.getFloat("SoundVolume", 1.0f), 0.0f);
        EXPECT_EQ(store.unsavedCount(), 2u);
        ASSERT_EQ(told.size(), 1u) << "told once";
        EXPECT_THAT(told[0], ::testing::HasSubstr("cannot be written"));
        EXPECT_EQ(onDisk(path, "KW_GameCYHighScore"), 800.0f);

        ASSERT_TRUE(setImmutable(path, false));
        store.setFloat("KW_GameCY2HighScore", 50.0f);
        EXPECT_EQ(store.unsavedCount(), 0u);
        EXPECT_EQ(onDisk(path, "KW_GameCYHighScore"), 1200.0f);
        EXPECT_EQ(onDisk(path, "SoundVolume"), 0.0f);
        EXPECT_EQ(onDisk(path, "KW_GameCY2HighScore"), 50.0f);
    }
    EXPECT_EQ(told.size(), 1u);
}

// Another program holding the file's write lock: the write waits, then fails; the value is kept and
// written when the store closes, once the lock is gone.
TEST_F(Prefs, AScoreWrittenWhileTheFileIsLockedIsWrittenOnceTheLockIsGone) {
    fs::create_directories(dir);
    const fs::path path = dir / "prefs.sqlite";
    SqlitePrefsStore(path.string()).setFloat("SoundVolume", 1.0f);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.string().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(other, "BEGIN IMMEDIATE; UPDATE prefs SET value = 0.5;", nullptr, nullptr, nullptr),
        SQLITE_OK);
    int told = 0;
    {
        SqlitePrefsStore store(path.string());
        store.onUnsaved([&](const std::string&) { ++told; });
        store.setFloat("KW_GameYYHighScore", 640.0f);
        EXPECT_EQ(told, 1);
        EXPECT_EQ(store.getFloat("KW_GameYYHighScore", 0.0f), 640.0f);
        sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
    EXPECT_EQ(onDisk(path, "KW_GameYYHighScore"), 640.0f);
}

TEST_F(Prefs, EngineTracesEveryWrite) {
    ComponentRegistry registry = makeTestRegistry();
    SqlitePrefsStore store((dir / "prefs.sqlite").string());
    headless::HeadlessHost host(registry, 1, &store);
    host.engine().prefs().setFloat("KW_GameXHYHighScore", 900.0f);
    EXPECT_EQ(store.getFloat("KW_GameXHYHighScore", 0.0f), 900.0f);
    auto writes = host.trace().eventsNamed("prefs.write");
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0]["key"], "KW_GameXHYHighScore");
    EXPECT_EQ(writes[0]["value"], 900.0f);
}

}  // namespace
}  // namespace zipai::test
