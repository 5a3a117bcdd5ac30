// A game played to its end by taps keeps its high score, and the row's level select then opens the
// levels that score earned: the whole road from a puzzle screen back to the menus.
#include <gtest/gtest.h>

#include "game_run.h"

namespace {

using namespace game_test;

TEST(Unlocking, AGamePlayedToTheEndOpensTheNextLevelsOnItsLevelSelect) {
    struct Case {
        const char* played;
        const char* levelSelect;
        const char* opened;  // the last button the score opens
        const char* locked;  // the first one it does not (none when it opens the whole row)
    };
    const Case cases[] = {
        {"KW_GameCY", "KW_LevelsCY", "Canvas/RowMain/Button2", "Canvas/RowMain/Button3"},
        {"KW_GameTextText3", "KW_LevelsCY", "Canvas/RowA/ButtonA4", "Canvas/RowA/ButtonA5"},
        {"KW_GameXHY5", "KW_LevelsXHY", "Canvas/RowMain/Button6", "Canvas/RowMain/Button7"},
        {"KW_GameYY9", "KW_LevelsYY", "Canvas/RowMain/Button10", nullptr},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string prefs = quote((dir.path() / "prefs.sqlite").string());
        const std::string content = " --content " + quote(ZIPAI_CONTENT_DIR);
        CommandResult played =
            runZipai(std::string("bot --screen ") + c.played + " --prefs " + prefs + content, dir.path());
        ASSERT_EQ(played.status, 0) << c.played << ": " << played.err;

        fs::path script = dir.path() / "select.sim";
        std::ofstream sim(script);
        sim << "frames 2\nexpect " << c.opened << " UiButton interactable true\n";
        if (c.locked) sim << "expect " << c.locked << " UiButton interactable false\n";
        sim.close();
        CommandResult select = runZipai(std::string("sim --screen ") + c.levelSelect + " --prefs " + prefs +
                                            content + " --script " + quote(script.string()),
                                        dir.path());
        EXPECT_EQ(select.status, 0) << c.played << " then " << c.levelSelect << ": " << select.out
                                    << select.err << "\n"
                                    << played.out;
    }
}

}  // namespace
