// End to end: `zipai sim` plays the fixture scrambled-word screen from scripts, through hit testing, and
// the trace shows the sounds, speech, ad calls and preference writes in the order a player meets them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

const std::string kFixtures = std::string(ZIPAI_TEST_DIR) + "/wordpuzzle/fixtures";

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string quote(const std::string& s) {
    return "'" + s + "'";
}

struct SimRun {
    int status = -1;
    std::string err;
    std::vector<nlohmann::json> trace;

    // The player-noticeable effects this test follows, one short line each, in trace order.
    std::vector<std::string> effects() const {
        std::vector<std::string> out;
        for (const auto& e : trace) {
            std::string event = e["event"];
            if (event == "sound")
                out.push_back("sound " + e["clip"].get<std::string>());
            else if (event == "speech.queue")
                out.push_back("speak " + e["text"].get<std::string>());
            else if (event == "speech.stop")
                out.push_back("speech stop");
            else if (event.rfind("ad.interstitial.", 0) == 0)
                out.push_back(event.substr(3));
            else if (event == "prefs.write")
                out.push_back("prefs " + e["key"].get<std::string>() + " " + e["value"].dump());
            else if (event == "screen.load")
                out.push_back("load " + e["name"].get<std::string>());
        }
        return out;
    }
};

SimRun sim(const std::string& script) {
    fs::path dir = fs::temp_directory_path() / ("zipai_words_" + script + "_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string cmd = quote(ZIPAI_BINARY) + " sim --screen Fixture_Words --seed 7 --content " +
                      quote(kFixtures + "/content") + " --script " + quote(kFixtures + "/" + script) +
                      " --trace " + quote((dir / "trace.jsonl").string()) + " >/dev/null 2>" +
                      quote((dir / "err.txt").string());
    SimRun r;
    int raw = std::system(cmd.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.err = readAll(dir / "err.txt");
    std::istringstream trace(readAll(dir / "trace.jsonl"));
    for (std::string line; std::getline(trace, line);)
        r.trace.push_back(nlohmann::json::parse(line));
    fs::remove_all(dir);
    return r;
}

}  // namespace

TEST(WordPuzzleSim, AWonGamePlaysItsSoundsSpeechAdAndHighScoreInOrder) {
    SimRun r = sim("victory.sim");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> expected = {
        "load Fixture_Words",
        "interstitial.create",
        "interstitial.load",
        // level 1: select, then the swap sounds both the swap and the select
        "sound select",
        "sound swap",
        "sound select",
        "speak 甲乙",
        "sound correct",
        // the voice button speaks again; the next-question button stops speech
        "speech stop",
        "speak 甲乙",
        "speech stop",
        // level 2, after the hint and the pause
        "sound select",
        "sound swap",
        "sound select",
        "speak 丙丁戊",
        "sound correct",
        "speech stop",
        // victory: the loaded interstitial first, then the new high score, then the sound
        "interstitial.show",
        "prefs Fixture_WordsHighScore 200.0",
        "sound victory",
    };
    EXPECT_EQ(r.effects(), expected);
}

TEST(WordPuzzleSim, ALostGameStoresTheHigherScoreAndRestartsOnConfirm) {
    SimRun r = sim("game_over.sim");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> expected = {
        "load Fixture_Words",
        "interstitial.create",
        "interstitial.load",
        "sound select",
        "sound swap",
        "sound select",
        "speak 甲乙",
        "sound correct",
        "speech stop",
        "sound timeup",
        // not loaded at the end: asked to load again, and nothing is shown
        "interstitial.load",
        "prefs Fixture_WordsHighScore 100.0",
        "sound gameover",
        "load Fixture_Words",
        "interstitial.create",
        "interstitial.load",
    };
    EXPECT_EQ(r.effects(), expected);
}
