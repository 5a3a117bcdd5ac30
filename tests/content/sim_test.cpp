/*
 * Runs the built zipai binary through the shell and judges it by its exit status, its output, its
 * error text and the trace it writes. For the sim tests, a helper puts a script into the fixture's
 * run folder, starts the command and reads the result files back into memory, so a test can run it
 * again in the same fixture, overwriting the files, and still compare both results. The tests
 * expect status 0 for a script that ran through, 1 for an expectation that failed and 2 for a
 * script or screen that cannot be used. The last test runs the check command in the same way,
 * without the helper.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "content_fixture.h"
#include "platform/prefs_store.h"

namespace {

struct SimRun {
    // Stays at -1 if the command did not exit normally, a value no real exit status (0 to 255) can
    // equal.
    int status = -1;
    std::string out;
    std::string err;
    std::vector<nlohmann::json> trace;
    // The trace as written, kept beside the parsed events for byte-for-byte comparison and for
    // failure messages.
    std::string traceText;
};

// A file that cannot be opened reads as an empty string, so a run that wrote no trace shows up as
// an empty trace and not as an error here.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Single quotes keep the shell from splitting paths and screen names at spaces or expanding a $ in
// them.
std::string shellQuote(const std::string& s) {
    return "'" + s + "'";
}

// Runs `zipai sim` with a script; the content folder is the fixture's unless `content` names another.
SimRun sim(const ContentFixture& work, const std::string& screen, const std::string& script,
           const std::string& extra = "", const std::string& content = "") {
    work.write("run/script.txt", script);
    // extra goes in unquoted because it may hold several words, such as "--seed 42"; a caller that
    // passes a path in it quotes that path itself. Output and errors go to separate files so that
    // tests can check each alone.
    std::string cmd = shellQuote(ZIPAI_BINARY) + " sim --screen " + shellQuote(screen) + " --content " +
                      shellQuote(content.empty() ? work.dir().string() : content) + " --script " +
                      shellQuote(work.file("run/script.txt")) + " --trace " +
                      shellQuote(work.file("run/trace.jsonl")) + " " + extra + " >" +
                      shellQuote(work.file("run/out.txt")) + " 2>" + shellQuote(work.file("run/err.txt"));
    SimRun r;
    int raw = std::system(cmd.c_str());
    // std::system returns a wait status, not the exit code: on Linux an exit with 2 comes back as
    // 512, from which WEXITSTATUS gets the 2.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = readAll(work.file("run/out.txt"));
    r.err = readAll(work.file("run/err.txt"));
    r.traceText = readAll(work.file("run/trace.jsonl"));
    std::istringstream lines(r.traceText);
    // The newline that ends the last event adds no empty line, so parse is not handed an empty
    // string there. A line that is not JSON throws, which fails the test.
    for (std::string line; std::getline(lines, line);)
        r.trace.push_back(nlohmann::json::parse(line));
    return r;
}

// Splits at newlines without keeping them: "a\nb\n" gives two entries and empty text gives none,
// so the size is the number of printed lines.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

TEST(Sim, LoadsTheScreenClicksThroughHitTestingAndTracesWhatAPlayerNotices) {
    ContentFixture work;
    SimRun r = sim(work, "Main",
                   "# a click on the tile plays the sound node's clip\n"
                   "frames 2\n"
                   "click Canvas/Grid/Tile\n"
                   "get Canvas/Sound AudioSource volume\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // Stops the test before trace[0] is read from an empty vector.
    ASSERT_GE(r.trace.size(), 2u);
    EXPECT_EQ(r.trace[0]["event"], "screen.load");
    EXPECT_EQ(r.trace[0]["name"], "Main");
    EXPECT_EQ(r.trace[0]["frame"], 1);
    std::vector<nlohmann::json> music;
    for (const auto& e : r.trace)
        if (e["event"] == "music") music.push_back(e);
    ASSERT_EQ(music.size(), 1u) << r.traceText;
    EXPECT_EQ(music[0]["clip"], "click");
    EXPECT_EQ(music[0]["node"], "Canvas/Sound");
    EXPECT_EQ(music[0]["frame"], 4);  // the load frame, two frames, then the click's frame
    // The volume is a 32-bit float, and 0.8 has no exact form in it; printed with the digits of a
    // double, the nearest float reads 0.800000011920929.
    EXPECT_EQ(lines(r.out), std::vector<std::string>{"0.800000011920929"});
}

TEST(Sim, DumpShowsTheSubtreeWithLabelsButtonsImagesAndFields) {
    ContentFixture work;
    // With a path, dump prints that node's subtree; without one, the whole screen. Each dump takes
    // one line of output, hence the two lines expected below.
    SimRun r = sim(work, "Main", "dump Canvas/Grid\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto out = lines(r.out);
    ASSERT_EQ(out.size(), 2u);
    auto grid = nlohmann::json::parse(out[0]);
    EXPECT_EQ(grid["name"], "Grid");
    EXPECT_EQ(grid["shown"], true);
    EXPECT_EQ(grid["components"]["GridLayout"]["columns"], 4);
    const auto& tile = grid["children"][0];
    EXPECT_EQ(tile["name"], "Tile");
    EXPECT_EQ(tile["siblingIndex"], 0);
    // The pairs form a JSON object, and the whole object is compared, so an extra key in the
    // button's entry fails too.
    EXPECT_EQ(tile["button"], (nlohmann::json{{"enabled", true}, {"interactable", true}}));
    EXPECT_EQ(tile["image"]["fillAmount"], 1.0);
    EXPECT_EQ(tile["components"]["ImageView"]["sprite"], "藍色");
    EXPECT_EQ(tile["children"][0]["text"], "字");
    auto whole = nlohmann::json::parse(out[1]);
    EXPECT_EQ(whole["screen"], "Main");
    EXPECT_EQ(whole["nodes"][0]["name"], "Canvas");
}

TEST(Sim, SetCallAndExpectReachComponentsThroughTheRegistry) {
    ContentFixture work;
    // set takes its value as JSON, so the text stands in quotes there, while expect-text takes the
    // bare text. 0.25 is exact in a 32-bit float, so no rounding shows when it is read back.
    SimRun r = sim(work, "Main",
                   "set Canvas/Title TextLabel text \"改了\"\n"
                   "expect-text Canvas/Title 改了\n"
                   "set Canvas/Sound AudioSource volume 0.25\n"
                   "expect Canvas/Sound AudioSource volume 0.25\n"
                   "call Canvas/Grid/Tile AnimationPlayer PlayDefault\n"
                   "frames 1\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // Looks for at least one matching event and does not count them, so other animations in the
    // trace do no harm.
    bool played = false;
    for (const auto& e : r.trace)
        played = played || (e["event"] == "anim" && e["clip"] == "Select");
    EXPECT_TRUE(played) << r.traceText;
}

TEST(Sim, IndexedPathsPickTheKthShownChildOfThatName) {
    ContentFixture work(Files{
        {"screens/Row.json",
         "{\"nodes\": [{\"name\": \"Row\", \"children\": [\n"
         " {\"name\": \"B\", \"components\": {\"TextLabel\": {\"text\": \"0\"}}},\n"
         " {\"name\": \"B\", \"active\": false, \"components\": {\"TextLabel\": {\"text\": \"hidden\"}}},\n"
         " {\"name\": \"B\", \"components\": {\"TextLabel\": {\"text\": \"2\"}}}]}]}"}});
    // The index counts from 0 and skips the inactive B: #1 is the third child, labelled "2", and a
    // path without an index takes the first, labelled "0".
    SimRun r = sim(work, "Row", "expect-text Row/B#1 2\nexpect-text Row/B 0\n");
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST(Sim, AFailedExpectationPrintsExpectedAndActualAndExitsWithOne) {
    ContentFixture work;
    SimRun r = sim(work, "Main", "frames 1\nexpect Canvas/Sound AudioSource volume 0.5\nframes 1\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(
        r.err.find(
            "script.txt:2: expect Canvas/Sound AudioSource.volume: expected 0.5, actual 0.800000011920929"),
        std::string::npos)
        << r.err;
    r = sim(work, "Main", "expect-text Canvas/Title 別的\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("script.txt:1: expect-text Canvas/Title: expected \"別的\", actual \"第一關\""),
              std::string::npos)
        << r.err;
}

// expected is searched for as a part of the error text, so a row may leave out the script name and
// line number when another row already covers them.
struct ScriptErrorCase {
    const char* script;
    const char* expected;
};

class SimScriptError : public ::testing::TestWithParam<ScriptErrorCase> {};

TEST_P(SimScriptError, StopsWithTheLineNumberAndStatusTwo) {
    ContentFixture work;
    SimRun r = sim(work, "Main", GetParam().script);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(GetParam().expected), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SimScriptError,
    ::testing::Values(
        ScriptErrorCase{"frames 1\njump 3\n", "script.txt:2: unknown command \"jump\""},
        ScriptErrorCase{"\n# nothing\nclick Canvas/Nope\n", "script.txt:3: no shown node at \"Canvas/Nope\""},
        ScriptErrorCase{"click Canvas/Sound/Deeper\n", "no shown node at \"Canvas/Sound/Deeper\""},
        ScriptErrorCase{"frames many\n", "script.txt:1: frames: expected a count from 0"},
        ScriptErrorCase{"get Canvas/Title TextLabel colour\n",
                        "script.txt:1: TextLabel has no field \"colour\""},
        ScriptErrorCase{"get Canvas/Title ImageView sprite\n",
                        "script.txt:1: Canvas/Title has no ImageView (it has: TextLabel)"},
        ScriptErrorCase{"call Canvas/Sound AudioSource Play 3\n", "AudioSource.Play takes no argument"},
        ScriptErrorCase{"call Canvas/Sound AudioSource Jump\n",
                        "AudioSource has no operation \"Jump\" (expected one of: Play, Stop)"},
        ScriptErrorCase{"set Canvas/Title TextLabel fontSize big\n", "set: expected a JSON value"},
        ScriptErrorCase{"set Canvas/Title TextLabel fontSize \"big\"\n",
                        "set TextLabel.fontSize: expected a number"},
        ScriptErrorCase{"load ../Main\n", "script.txt:1: load: \"../Main\" is a path, not a screen name"},
        ScriptErrorCase{"load Elsewhere\n", "script.txt:1: load: no screen named \"Elsewhere\""},
        ScriptErrorCase{"ad sky\n", "script.txt:1: expected: ad interstitial-ready | ad banner-fail"}));

TEST(Sim, LoadSwitchesScreensAtTheNextFrame) {
    ContentFixture work;
    // The switch happens in a frame, so the script runs one after load before it looks for a node
    // of the new screen.
    SimRun r = sim(work, "Main", "load Plain\nframes 1\nexpect-text Canvas/Label 你好\n");
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> loads;
    for (const auto& e : r.trace)
        if (e["event"] == "screen.load") loads.push_back(e["name"]);
    EXPECT_EQ(loads, (std::vector<std::string>{"Main", "Plain"}));
}

TEST(Sim, PrefsGoToTheStoreFileBeforeTheScreenLoads) {
    ContentFixture work;
    std::string store = work.file("run/prefs.sqlite");
    // The store's path is quoted here because the helper passes its extra arguments on as they
    // are.
    SimRun r = sim(work, "Main", "prefs MainHighScore 1200\nframes 1\n", "--prefs " + shellQuote(store));
    ASSERT_EQ(r.status, 0) << r.err;
    // Opened after the process has ended, so the value can only have come from the file. The
    // fallback of 0 makes a missing key fail.
    zipai::SqlitePrefsStore prefs(store);
    ASSERT_TRUE(prefs.ok());
    EXPECT_FLOAT_EQ(prefs.getFloat("MainHighScore", 0), 1200.0f);
}

TEST(Sim, ABrokenScreenIsRefusedWithItsProblem) {
    ContentFixture work(
        Files{{"screens/Bad.json", "{\"nodes\": [{\"name\": \"A\", \"components\": {\"Nope\": {}}}]}"}});
    SimRun r = sim(work, "Bad", "frames 1\n");
    EXPECT_EQ(r.status, 2);
    // The message leads from the file and line to the node and then to the problem, so the author
    // of the content can find the place.
    EXPECT_NE(r.err.find("screens/Bad.json:1: A: unknown component type \"Nope\""), std::string::npos)
        << r.err;
}

TEST(Sim, TheSameSeedAndScriptGiveTheSameTrace) {
    ContentFixture work;
    const std::string script =
        "frames 3\nclick Canvas/Grid/Tile\nclick Canvas/Next\nframes 30\nload Plain\nframes 5\n";
    for (const char* screen : {"Main", "Example_ScrambledWord", "Example_Matching"}) {
        // rfind with position 0 tests for a prefix: names starting with "Example" are read from
        // the shipped content, and the empty string for the others makes the helper use the
        // fixture's folder.
        std::string content =
            std::string(screen).rfind("Example", 0) == 0 ? std::string(ZIPAI_CONTENT_DIR) : "";
        // The shipped screens get a script of their own, which clicks a node by its path in them.
        std::string s = content.empty() ? script : "frames 3\nclick Canvas/ButtonPause\nframes 120\n";
        SimRun a = sim(work, screen, s, "--seed 42", content);
        SimRun b = sim(work, screen, s, "--seed 42", content);
        ASSERT_EQ(a.status, 0) << screen << ": " << a.err;
        // Two empty traces would also be equal, so this keeps the comparison below from passing on
        // nothing.
        EXPECT_FALSE(a.traceText.empty()) << screen;
        EXPECT_EQ(a.traceText, b.traceText) << screen;
    }
}

// The shipped examples carry the nodes the puzzle controllers look for.
TEST(Sim, ExampleScreensCarryTheNodesTheGameLooksFor) {
    // Serves only as a place for the script and result files; the screens come from the shipped
    // content folder.
    ContentFixture work;
    struct Example {
        const char* screen;
        std::vector<const char*> paths;
    };
    const std::vector<Example> examples = {
        {"Example_ScrambledWord",
         {"LettersGrid", "LettersGrid/Letter", "LettersGrid/Letter/Text", "TextHint", "ImageHint",
          "ButtonHint", "ButtonHint/Text", "TimerIcon", "TimerIcon/Bar", "TimerIcon/Text", "ScoreText",
          "LevelText", "Cursor", "QuestionObject/ButtonVoice", "QuestionObject/ButtonShare",
          "QuestionObject/ButtonNext"}},
        {"Example_Matching",
         {"FirstGroup", "SecondGroup", "PairButton", "PairButton/Image", "PairButton/Text",
          "PairButton/Text2", "TimerIcon/Bar", "TimerIcon/Text", "ScoreText", "LevelText", "Cursor"}},
    };
    for (const auto& e : examples) {
        SimRun r = sim(work, e.screen, "dump\n", "", ZIPAI_CONTENT_DIR);
        ASSERT_EQ(r.status, 0) << e.screen << ": " << r.err;
        auto dump = nlohmann::json::parse(lines(r.out).at(0));
        // Nodes by path below Canvas, shown or not, from the dump.
        std::set<std::string> paths;
        // A std::function, because the lambda calls itself and needs a name it can capture.
        std::function<void(const nlohmann::json&, const std::string&)> collect =
            [&](const nlohmann::json& n, const std::string& prefix) {
                std::string p = prefix.empty() ? n["name"].get<std::string>()
                                               : prefix + "/" + n["name"].get<std::string>();
                paths.insert(p);
                for (const auto& c : n["children"])
                    collect(c, p);
            };
        // Starts at the children of the first top-level node, so the paths leave out that node's
        // own name.
        for (const auto& c : dump["nodes"][0]["children"])
            collect(c, "");
        for (const char* p : e.paths) {
            bool found = paths.count(p) > 0;
            // Accepts the wanted path at any depth, but only from a whole name on: for "Cursor",
            // the last seven characters of "Top/Cursor" are "/Cursor" and match, while "MyCursor"
            // does not. The size test comes first so that the subtraction cannot wrap below zero.
            for (const auto& q : paths)
                found = found ||
                        (q.size() > strlen(p) && q.substr(q.size() - strlen(p) - 1) == "/" + std::string(p));
            EXPECT_TRUE(found) << e.screen << " lacks " << p;
        }
        // These paths have to match in full, so both panels must stand directly below the top
        // node.
        for (const char* panel : {"GameOverPanel", "VictoryPanel"})
            for (const char* label : {"TextTitle", "ScoreTexts/TextScore", "ScoreTexts/TextHighScore"})
                EXPECT_TRUE(paths.count(std::string(panel) + "/" + label))
                    << e.screen << " " << panel << "/" << label;
    }
}

TEST(Check, PassesOnTheShippedContentAndFailsOnABrokenFolder) {
    ContentFixture work(Files{{"banks/pairs.tsv", "firstText\tsecondText\n日\t太陽\t多\n"}});
    std::string out = work.file("run-check.txt");
    // Errors are merged into the output here so that a failure message can show everything the
    // command said.
    int raw = std::system((shellQuote(ZIPAI_BINARY) + " check --content " + shellQuote(ZIPAI_CONTENT_DIR) +
                           " >" + shellQuote(out) + " 2>&1")
                              .c_str());
    EXPECT_EQ(WEXITSTATUS(raw), 0) << readAll(out);
    // Errors are dropped this time, since the output is compared as a whole below.
    raw = std::system((shellQuote(ZIPAI_BINARY) + " check --content " + shellQuote(work.dir().string()) +
                       " >" + shellQuote(out) + " 2>/dev/null")
                          .c_str());
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    EXPECT_EQ(readAll(out), work.dir().string() +
                                "/banks/pairs.tsv:2: expected at most 2 columns "
                                "(firstText<TAB>secondText), found 3\n");
}

}  // namespace
