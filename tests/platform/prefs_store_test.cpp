#include <gmock/gmock.h>

#include <unistd.h>

#include <filesystem>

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

TEST_F(Prefs, UnusableFileSaysWhyAndBehavesAsAnEmptyStore) {
    fs::create_directories(dir / "taken");
    SqlitePrefsStore store((dir / "taken").string());  // a folder, not a file
    EXPECT_FALSE(store.ok());
    EXPECT_THAT(store.error(), ::testing::HasSubstr("taken"));
    store.setFloat("x", 1.0f);
    EXPECT_EQ(store.getFloat("x", 5.0f), 5.0f);
    EXPECT_FALSE(store.hasKey("x"));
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
