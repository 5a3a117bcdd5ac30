/*
 * Tests which level buttons a level-select script opens from the high scores in the preferences
 * store. Each screen is built in code with its buttons locked; a step of the headless host lets
 * the script run, and the names of the open buttons are compared with the expected set. Scores
 * must be in the store before that step. The cases pin one rule: the highest of levels 1 to 9
 * whose score reaches its row's bar opens the buttons from 2 up to the level after it.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <string>

#include "platform/ui_button.h"
#include "play/prefs_keys.h"
#include "shell/code_screens.h"
#include "shell/level_select.h"

namespace {

using zipai::SceneNode;
using zipai::UiButton;
using zipai::headless::HeadlessHost;
using zipai::testing::makeNode;

// A level-select screen: every level button 2..10 of each row present and locked, plus the script.
// `skip` names button nodes the screen lacks; `hidden` names ones present but inactive.
void buildLevelSelect(zipai::Engine& engine, const std::string& script,
                      const std::set<std::string>& skip = {}, const std::set<std::string>& hidden = {}) {
    auto& tree = engine.tree();
    // The buttons and the script go in as one batch, with the script last, so every button the
    // screen has is in the tree when the batch closes.
    tree.beginBatch();
    SceneNode canvas = makeNode(engine, "Canvas");
    for (const char* prefix : {"Button", "ButtonA"}) {
        SceneNode row = makeNode(engine, std::string(prefix) + "Row", canvas);
        for (int level = 1; level <= 10; ++level) {
            std::string name = std::string(prefix) + std::to_string(level);
            if (skip.count(name)) continue;
            SceneNode b = makeNode(engine, name, row);
            // Level 1 is open from the start in both rows; the rest start locked, so one found
            // open later was opened by the script.
            b.add<UiButton>().interactable = level == 1;
            if (hidden.count(name)) b.setActive(false);
        }
    }
    canvas.add(script);
    tree.endBatch();
}

// The buttons that are interactable, by node name, among levels 2..10 of both rows (hidden ones too).
std::set<std::string> openButtons(zipai::Engine& engine) {
    // Level 1 is left out because the builder opens it itself and it would say nothing about the
    // script.
    std::set<std::string> open;
    engine.tree().walk([&](SceneNode n, int) {
        auto* b = n.get<UiButton>();
        if (b && b->interactable && n.name() != "Button1" && n.name() != "ButtonA1") open.insert(n.name());
    });
    return open;
}

// Both ends are included: range("Button", 2, 4) gives Button2, Button3 and Button4. A `from` above
// `to` gives an empty set.
std::set<std::string> range(const std::string& prefix, int from, int to) {
    std::set<std::string> out;
    for (int level = from; level <= to; ++level)
        out.insert(prefix + std::to_string(level));
    return out;
}

// `a` is taken by value, so the caller's set is left as it was.
std::set<std::string> unite(std::set<std::string> a, const std::set<std::string>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// One row of the table: the scores put into the store by key, and the exact set of buttons that
// must be open afterwards. `what` is printed when the two differ.
struct UnlockCase {
    const char* what;
    const char* script;
    std::map<std::string, float> stored;
    std::set<std::string> open;
};

class UnlockTable : public ::testing::TestWithParam<UnlockCase> {};

TEST_P(UnlockTable, OpensTheButtonsEarnedByStoredHighScores) {
    const UnlockCase& c = GetParam();
    HeadlessHost host(zipai::testing::gameRegistry());
    for (const auto& [key, value] : c.stored)
        host.prefs().setFloat(key, value);
    buildLevelSelect(host.engine(), c.script);
    host.step();
    // Comparing whole sets catches a button opened by mistake as well as one left locked.
    EXPECT_EQ(openButtons(host.engine()), c.open) << c.what;
}

// Every ordered comparison with NaN is false, so a check that a score reaches the bar cannot pass
// with it.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// The bar is 1000 for the CY, XHY and YY keys and 1500 for TextText, and the cases sit on both
// sides of it: 1000 opens and 999.9 does not, 1500 opens and 1499 does not. A score of 1200 on CY
// level 5 opens Button2 to Button6, though levels 1 to 4 have no score. A tenth level has no
// button after it, so its score opens nothing.
INSTANTIATE_TEST_SUITE_P(
    LevelSelect, UnlockTable,
    ::testing::Values(
        UnlockCase{"nothing stored", "LevelScriptCY", {}, {}},
        UnlockCase{
            "level 1 exactly at the bar", "LevelScriptCY", {{"KW_GameCYHighScore", 1000}}, {"Button2"}},
        UnlockCase{"level 1 just under the bar", "LevelScriptCY", {{"KW_GameCYHighScore", 999.9f}}, {}},
        UnlockCase{"a high level opens everything below it without lower scores",
                   "LevelScriptCY",
                   {{"KW_GameCY5HighScore", 1200}},
                   range("Button", 2, 6)},
        UnlockCase{"each row has its own bar",
                   "LevelScriptCY",
                   {{"KW_GameCY9HighScore", 5000}, {"KW_GameTextText2HighScore", 1499}},
                   range("Button", 2, 10)},
        UnlockCase{"TextText level 2 at its bar of 1500",
                   "LevelScriptCY",
                   {{"KW_GameTextText2HighScore", 1500}, {"KW_GameCYHighScore", 10}},
                   {"ButtonA2", "ButtonA3"}},
        UnlockCase{"TextText at 1000 passes no bar of its own",
                   "LevelScriptCY",
                   {{"KW_GameTextTextHighScore", 1000}},
                   {}},
        UnlockCase{"both rows at once",
                   "LevelScriptCY",
                   {{"KW_GameCY3HighScore", 1000}, {"KW_GameTextText8HighScore", 2000}},
                   unite(range("Button", 2, 4), range("ButtonA", 2, 9))},
        UnlockCase{"the highest passing level wins over a failing higher one",
                   "LevelScriptCY",
                   {{"KW_GameCY7HighScore", 10}, {"KW_GameCY4HighScore", 1000}},
                   range("Button", 2, 5)},
        UnlockCase{"a score that is not a number never passes",
                   "LevelScriptCY",
                   {{"KW_GameCY6HighScore", kNaN}, {"KW_GameCY2HighScore", 1000}},
                   range("Button", 2, 3)},
        UnlockCase{
            "a tenth level's score opens nothing", "LevelScriptCY", {{"KW_GameCY10HighScore", 9000}}, {}},
        UnlockCase{"XHY level 3", "LevelScriptXHY", {{"KW_GameXHY3HighScore", 1000}}, range("Button", 2, 4)},
        UnlockCase{"XHY reads no CY key", "LevelScriptXHY", {{"KW_GameCY9HighScore", 5000}}, {}},
        UnlockCase{"YY level 9", "LevelScriptYY", {{"KW_GameYY9HighScore", 1000}}, range("Button", 2, 10)},
        UnlockCase{"YY level 1 under the bar", "LevelScriptYY", {{"KW_GameYYHighScore", 999}}, {}}));

TEST(LevelSelect, MissingOrHiddenButtonIsSkippedAndTheRestOpen) {
    HeadlessHost host(zipai::testing::gameRegistry());
    host.prefs().setFloat("KW_GameCY9HighScore", 1000);
    // Level 9 at the bar would open all of Button2 to Button10. Button4 does not exist here and
    // Button7 is inactive, and neither may stop the script from opening the others.
    buildLevelSelect(host.engine(), "LevelScriptCY", {"Button4"}, {"Button7"});
    host.step();
    auto expected = range("Button", 2, 10);
    expected.erase("Button4");
    // openButtons() counts hidden buttons too, so leaving Button7 out of the expected set shows
    // that the script kept it locked, not merely out of sight.
    expected.erase("Button7");
    EXPECT_EQ(openButtons(host.engine()), expected);
    auto* script = host.engine().tree().findByName("Canvas").get<zipai::shell::LevelScriptCY>();
    ASSERT_NE(script, nullptr);
    // The script's own references must be empty for both the absent and the inactive button, while
    // Button5 points at the real node.
    EXPECT_FALSE(script->Button4);
    EXPECT_FALSE(script->Button7);
    EXPECT_EQ(script->Button5, host.engine().tree().findByName("Button5"));
}

TEST(LevelSelect, ReadsOnlyTheKeysDownToTheFirstPassingLevel) {
    // The rule stops at the first passing level: keys below it are never consulted.
    class CountingPrefs : public zipai::MemoryPrefsStore {
      public:
        // Notes each key before passing the call on, so the values read are the same as without
        // the counting.
        float getFloat(std::string_view key, float fallback) const override {
            reads.insert(std::string(key));
            return MemoryPrefsStore::getFloat(key, fallback);
        }
        // Mutable because getFloat is const and still has to add to it.
        mutable std::set<std::string> reads;
    } prefs;
    prefs.setFloat("KW_GameXHY6HighScore", 1000);
    // The host is given this store in place of its own. `prefs` is declared first, so it outlives
    // the host that uses it.
    HeadlessHost host(zipai::testing::gameRegistry(), 1, &prefs);
    buildLevelSelect(host.engine(), "LevelScriptXHY");
    host.step();
    std::set<std::string> expected;
    // The search goes down from level 9 and ends at 6, the first to pass, so the keys read are
    // those of 9, 8, 7 and 6. Equal sets also mean that no other key was asked for through
    // getFloat.
    for (int level = 6; level <= 9; ++level)
        expected.insert(zipai::prefs::levelHighScoreKey("KW_GameXHY", level));
    EXPECT_EQ(prefs.reads, expected);
}

TEST(LevelSelect, UnlockIsRecomputedOnEachVisitFromTheStore) {
    HeadlessHost host(zipai::testing::gameRegistry());
    zipai::testing::CodeScreens screens;
    screens.add("KW_LevelsCY", [](zipai::Engine& e) { buildLevelSelect(e, "LevelScriptCY"); });
    screens.add("Other", [](zipai::Engine& e) { makeNode(e, "Nothing"); });
    host.engine().setScreenSource(&screens);
    host.engine().screens().load("KW_LevelsCY");
    host.step();
    EXPECT_TRUE(openButtons(host.engine()).empty());
    // Leaving for another screen and coming back builds the level select anew with its buttons
    // locked, so what is open on the second visit comes from the score stored in between.
    host.engine().screens().load("Other");
    host.step();
    host.prefs().setFloat("KW_GameCY2HighScore", 1000);
    host.engine().screens().load("KW_LevelsCY");
    host.step();
    EXPECT_EQ(openButtons(host.engine()), range("Button", 2, 3));
}

TEST(LevelSelect, StoredHighScoresSurviveARestartOfTheProgram) {
    auto path = std::filesystem::temp_directory_path() /
                ("zipai_shell_prefs_" + std::to_string(::getpid()) + ".sqlite");
    // A file left by an earlier run that had the same process id would bring its own scores into
    // the test.
    std::filesystem::remove(path);
    {
        zipai::SqlitePrefsStore store(path.string());
        ASSERT_TRUE(store.ok()) << store.error();
        HeadlessHost host(zipai::testing::gameRegistry(), 1, &store);
        host.engine().prefs().setFloat(zipai::prefs::highScoreKey("KW_GameTextText4"), 1500);
        // Zero differs from the fallback of 1 used when it is read back, so finding 0 proves that
        // the value came from the file.
        host.engine().prefs().setFloat(zipai::prefs::kSoundVolume, 0.0f);
    }
    {
        // The first host and store ended with their block, so this store shares only the file with
        // them, as a new start of the program would.
        zipai::SqlitePrefsStore reopened(path.string());
        ASSERT_TRUE(reopened.ok()) << reopened.error();
        EXPECT_EQ(reopened.getFloat(zipai::prefs::kSoundVolume, 1.0f), 0.0f);
        HeadlessHost host(zipai::testing::gameRegistry(), 1, &reopened);
        buildLevelSelect(host.engine(), "LevelScriptCY");
        host.step();
        // Level 4 of the TextText row was stored at its bar of 1500, which opens ButtonA2 to
        // ButtonA5 and nothing in the other row.
        EXPECT_EQ(openButtons(host.engine()), range("ButtonA", 2, 5));
    }
    std::filesystem::remove(path);
}

// These names are the keys under which scores are already stored, so a change in how they are
// built would leave earlier scores unfound.
TEST(LevelKeys, LevelOneHasNoDigitAndLaterLevelsTheirNumber) {
    EXPECT_EQ(zipai::prefs::levelHighScoreKey("KW_GameCY", 1), "KW_GameCYHighScore");
    EXPECT_EQ(zipai::prefs::levelHighScoreKey("KW_GameTextText", 2), "KW_GameTextText2HighScore");
    EXPECT_EQ(zipai::prefs::levelHighScoreKey("KW_GameYY", 9), "KW_GameYY9HighScore");
    EXPECT_EQ(zipai::prefs::levelScreenName("KW_GameXHY", 10), "KW_GameXHY10");
}

}  // namespace
