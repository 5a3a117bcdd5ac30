// The shipped puzzle screens played by `zipai bot`: a player who knows the answers and plays at a human
// pace (a move a second) earns every screen's unlock threshold or wins it, while one who never moves or
// only taps at random earns neither. And the bot itself reports a board a thumb could not play.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game_run.h"

namespace {

using namespace game_test;

struct Played {
    CommandResult run;
    std::vector<nlohmann::json> games;
};

// All shipped puzzle screens in one process, `games` games each.
Played playAll(const std::string& strategy, int games, const TempDir& dir) {
    fs::path json = dir.path() / (strategy + ".jsonl");
    Played p;
    p.run =
        runZipai("bot --screen all --think 1.0 --seed 11 --games " + std::to_string(games) + " --strategy " +
                     strategy + " --content " + quote(ZIPAI_CONTENT_DIR) + " --json " + quote(json.string()),
                 dir.path());
    p.games = jsonLines(json);
    return p;
}

TEST(ShippedScreens, EveryPuzzleScreenIsWonOrEarnsItsThresholdAtAMoveASecond) {
    TempDir dir;
    Played p = playAll("solve", 2, dir);
    ASSERT_EQ(p.run.status, 0) << p.run.err;
    std::map<std::string, int> gamesOf;
    for (const auto& g : p.games) {
        const std::string screen = g["screen"];
        ++gamesOf[screen];
        EXPECT_TRUE(g["outcome"] == "won" || g["thresholdReached"] == true)
            << screen << " seed " << g["seed"] << ": " << g.dump();
        // Covered buttons, a cramped board or small characters would be listed here.
        EXPECT_TRUE(g["problems"].empty()) << screen << ": " << g["problems"].dump();
    }
    for (const auto& name : puzzleScreens())
        EXPECT_EQ(gamesOf[name], 2) << name << " was not played";
    EXPECT_EQ(gamesOf.size(), puzzleScreens().size());
}

// A won screen unlocks nothing unless its score reaches the threshold too: every bank holds enough.
TEST(ShippedScreens, AWonScreenAlsoReachesItsRowsThreshold) {
    TempDir dir;
    Played p = playAll("solve", 1, dir);
    ASSERT_EQ(p.run.status, 0) << p.run.err;
    for (const auto& g : p.games)
        if (g["outcome"] == "won") {
            EXPECT_TRUE(g["thresholdReached"]) << g.dump();
        }
}

// An idiom screen asks four-character idioms at every level, so it plays on level after level through its
// whole bank (at least a hundred idioms, at most five a level) instead of ending once no longer idiom is
// left.
TEST(ShippedScreens, EveryIdiomScreenPlaysThroughItsWholeBankLevelByLevel) {
    TempDir dir;
    Played p = playAll("solve", 1, dir);
    ASSERT_EQ(p.run.status, 0) << p.run.err;
    int idiomScreens = 0;
    for (const auto& g : p.games) {
        const std::string screen = g["screen"];
        if (screen.rfind("KW_GameCY", 0) != 0) continue;
        ++idiomScreens;
        EXPECT_EQ(g["outcome"], "won") << g.dump();
        EXPECT_GE(g["levels"].get<int>(), 20) << g.dump();
        EXPECT_GE(g["moves"].get<int>(), 200)
            << "about two swaps and a press for each of 100 idioms: " << g.dump();
    }
    EXPECT_EQ(idiomScreens, 10);
}

// A player who never moves scores nothing. One who taps at random at a move a second wins no screen,
// and only now and then earns a threshold by luck: on the first boards of four pairs a random pick is
// right one time in four, so a run of ten lucky picks comes up in two or three games in a hundred on the
// first 歇後語 levels. So the random player is judged over many games (seeds 11 to 50 on every screen),
// with room for that luck and none for a screen that a random player passes as a rule.
TEST(ShippedScreens, APlayerWhoNeverMovesOrTapsAtRandomWinsNoScreenAndSeldomUnlocks) {
    TempDir dir;
    Played idle = playAll("idle", 3, dir);
    ASSERT_EQ(idle.run.status, 0) << idle.run.err;
    ASSERT_EQ(idle.games.size(), 3 * puzzleScreens().size());
    for (const auto& g : idle.games) {
        EXPECT_EQ(g["outcome"], "game over") << g.dump();
        EXPECT_FALSE(g["thresholdReached"]) << g.dump();
        EXPECT_EQ(g["score"], 0) << g.dump();
    }

    const int games = 40;
    Played random = playAll("random", games, dir);
    ASSERT_EQ(random.run.status, 0) << random.run.err;
    ASSERT_EQ(random.games.size(), games * puzzleScreens().size());
    std::map<std::string, int> reachedOn;
    int reached = 0;
    for (const auto& g : random.games) {
        EXPECT_EQ(g["outcome"], "game over") << g.dump();
        if (g["thresholdReached"] == true) {
            ++reachedOn[g["screen"].get<std::string>()];
            ++reached;
        }
    }
    for (const auto& [screen, count] : reachedOn)
        EXPECT_LE(count, games / 8) << screen << ": a random player reached the threshold in " << count
                                    << " of " << games << " games";
    EXPECT_LE(reached, static_cast<int>(random.games.size()) / 50)
        << "random players reached a threshold in " << reached << " of " << random.games.size() << " games";
}

// A copy of the shipped content with one screen added, for the bot to play.
class BotOnAScreen : public ::testing::Test {
  protected:
    void SetUp() override { fs::copy(ZIPAI_CONTENT_DIR, content(), fs::copy_options::recursive); }
    fs::path content() const { return dir.path() / "content"; }
    nlohmann::json play(const std::string& screenJson) {
        std::ofstream(content() / "screens" / "T_Screen.json") << screenJson;
        fs::path json = dir.path() / "games.jsonl";
        CommandResult r = runZipai("bot --screen T_Screen --content " + quote(content().string()) +
                                       " --json " + quote(json.string()),
                                   dir.path());
        EXPECT_EQ(r.status, 0) << r.err;
        auto games = jsonLines(json);
        return games.empty() ? nlohmann::json() : games[0];
    }
    TempDir dir;
};

bool mentions(const nlohmann::json& problems, const std::string& text) {
    for (const auto& p : problems)
        if (p.get<std::string>().find(text) != std::string::npos) return true;
    return false;
}

TEST_F(BotOnAScreen, ReportsABoardAThumbCannotPlay) {
    struct Case {
        const char* what;
        const char* overrides;  // entries of the screen's "override"
        const char* adds;       // entries of its "add"
        const char* problem;
    };
    const Case cases[] = {
        {"saying tiles as close as the controller's cells",
         R"("Canvas/QuestionObject/LettersGrid": {"components": {"GridLayout": {"spacing": [4, 4]}}})", "",
         "overlaps another button"},
        {"tiles smaller than a fingertip",
         R"("Canvas/QuestionObject/LettersGrid/Letter": {"size": [70, 70]})", "",
         "smaller than a touch target"},
        {"tiles pushed into the banner's band",
         R"("Canvas/QuestionObject/LettersGrid": {"position": [0, 560]})", "", "banner's band"},
        {"characters too small to read",
         R"("Canvas/QuestionObject/LettersGrid/Letter/Text": {"components": {"TextLabel": {"fontSize": 40}}})",
         "", "characters are drawn smaller"},
        {"a picture lying over the tiles", "",
         R"("Canvas": [{"name": "Cover", "position": [0, -120], "size": [720, 300],
                         "components": {"ImageView": {"color": "#FFFFFF20"}}}])",
         "lands on Canvas/Cover"},
    };
    for (const Case& c : cases) {
        std::string overrides = c.overrides;
        nlohmann::json game = play(std::string(R"({"extends": "templates/yy_level", "override": {)") +
                                   overrides + (overrides.empty() ? "" : ",") + R"(
            "Canvas/GameController": {"components": {"TMXGameController": {"time": 60},
              "TMXWordsWithHints": {"wordsWithHints": [
                {"word": "路 是 人 走出來的", "textHint": "一步一步走"}]}}}},
            "add": {)" + c.adds + "}}");
        ASSERT_TRUE(game.is_object()) << c.what;
        EXPECT_TRUE(mentions(game["problems"], c.problem)) << c.what << ": " << game["problems"].dump();
    }
}

TEST_F(BotOnAScreen, PlaysASayingOfSixWordsToTheEnd) {
    nlohmann::json game = play(R"({"extends": "templates/yy_level", "override": {
        "Canvas/GameController": {"components": {"TMXGameController": {"time": 60},
          "TMXWordsWithHints": {"wordsWithHints": [
            {"word": "路 是 人 走出來的 不怕 慢", "textHint": "一步一步走"}]}}}}})");
    ASSERT_TRUE(game.is_object());
    EXPECT_EQ(game["outcome"], "won");
    EXPECT_EQ(game["score"], 100);
    EXPECT_TRUE(game["problems"].empty()) << game["problems"].dump();
}

// Without the button that starts the clock there is no way into the game: the bot says so and gives up.
TEST_F(BotOnAScreen, SaysSoWhenTheStartPanelCannotBeLeft) {
    nlohmann::json game = play(R"({"extends": "templates/cy_level",
        "override": {"Canvas/StartPanel/ButtonStart": {"components": {"UiButton": {"onClick": []}}},
          "Canvas/GameController": {"components": {"TMXWordsWithHints": {"wordsWithHints": "cy_01"}}}}})");
    ASSERT_TRUE(game.is_object());
    EXPECT_EQ(game["outcome"], "unfinished");
    EXPECT_TRUE(mentions(game["problems"], "no button that starts the game")) << game["problems"].dump();
}

// Side by side, in worker processes, the bot prints, notes and writes what it does in turn: the same rows
// in the same order, the same problems on the error stream, the same JSON lines; so does a run that does
// not say how many games to play at a time (as many as the cores, here). The idiom screen, listed last,
// is handed out first (its bank is the largest).
TEST_F(BotOnAScreen, PlaysTheSameGamesSideBySideAsInTurn) {
    std::ofstream(content() / "screens" / "T_Screen.json")
        << R"({"extends": "templates/yy_level", "override": {
        "Canvas/QuestionObject/LettersGrid/Letter": {"size": [70, 70]},
        "Canvas/GameController": {"components": {"TMXGameController": {"time": 60},
          "TMXWordsWithHints": {"wordsWithHints": [{"word": "路 是 人 走出來的", "textHint": "一步一步走"}]}}}}})";
    struct Run {
        CommandResult r;
        std::string json;
    };
    auto run = [&](const std::string& jobs) {
        fs::path json = dir.path() / ("jobs" + jobs + ".jsonl");
        Run out{
            runZipai(
                "bot --screen T_Screen,KW_GameTextText2,KW_GameXHY,KW_GameCY3 --games 2 --strategy random" +
                    (jobs.empty() ? "" : " --jobs " + jobs) + " --content " + quote(content().string()) +
                    " --json " + quote(json.string()),
                dir.path()),
            readAll(json)};
        return out;
    };
    const Run inTurn = run("1");
    ASSERT_EQ(inTurn.r.status, 0) << inTurn.r.err;
    EXPECT_NE(inTurn.r.err.find("T_Screen (seed 1): "), std::string::npos) << inTurn.r.err;
    EXPECT_NE(inTurn.r.out.find("4 screens, 8 games"), std::string::npos) << inTurn.r.out;
    for (const char* jobs : {"3", ""}) {
        SCOPED_TRACE(*jobs ? std::string("--jobs ") + jobs : "no --jobs");
        const Run sideBySide = run(jobs);
        ASSERT_EQ(sideBySide.r.status, 0) << sideBySide.r.err;
        EXPECT_EQ(sideBySide.r.out, inTurn.r.out);
        EXPECT_EQ(sideBySide.r.err, inTurn.r.err);
        EXPECT_EQ(sideBySide.json, inTurn.json);
    }
}

TEST(BotCommand, RefusesWhatItCannotPlay) {
    TempDir dir;
    for (const char* args :
         {"--screen Nope", "--screen KW_GameCY --think -1", "--screen KW_GameCY --games 0",
          "--screen KW_GameCY --strategy lucky", "--games 2", "--screen KW_GameCY --colour red",
          "--screen KW_GameCY --jobs 0", "--screen KW_GameCY --jobs 2 --prefs prefs.db"}) {
        CommandResult r =
            runZipai(std::string("bot ") + args + " --content " + quote(ZIPAI_CONTENT_DIR), dir.path());
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find("usage: zipai bot"), std::string::npos) << args << ": " << r.err;
    }
}

TEST(BotCommand, HelpPrintsTheUsageAndHowManyGamesItPlaysAtATime) {
    TempDir dir;
    CommandResult r = runZipai("bot --help", dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("usage: zipai bot --screen"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("--jobs N plays N games at a time (default: one a core"), std::string::npos)
        << r.out;
}

TEST(BotCommand, PrintsATableRowPerGameAndASummary) {
    TempDir dir;
    CommandResult r = runZipai(
        std::string("bot --screen KW_GameXHY,KW_GameCY --games 2 --content ") + quote(ZIPAI_CONTENT_DIR),
        dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("| screen | seed | outcome |"), std::string::npos) << r.out;
    for (const char* row :
         {"| KW_GameXHY | 1 |", "| KW_GameXHY | 2 |", "| KW_GameCY | 1 |", "| KW_GameCY | 2 |"})
        EXPECT_NE(r.out.find(row), std::string::npos) << row << "\n" << r.out;
    EXPECT_NE(r.out.find("2 screens, 4 games"), std::string::npos) << r.out;
}

}  // namespace
