// End to end: `zipai sim` walks the shipped screens from the start menu through a level select into the
// first idiom level and back, and the level earned by the game's high score opens.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// POSIX leaves this declaration to the program; runZipai passes it on so that the child inherits
// the test's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(ZIPAI_TEST_DIR) / "shell" / "fixtures";

// The status stays -1 when the spawn fails or a signal ends the child, so one check against 0
// covers those cases as well as a nonzero exit code.
struct SimRun {
    int status = -1;
    std::string out;
    std::string err;
    std::vector<nlohmann::json> trace;

    // Keeps trace order, which the checks on the sequence of screens rely on. A record without an
    // "event" key reads as the empty string instead of throwing.
    std::vector<nlohmann::json> events(const std::string& name) const {
        std::vector<nlohmann::json> found;
        for (const auto& e : trace)
            if (e.value("event", "") == name) found.push_back(e);
        return found;
    }
};

// A file that cannot be opened reads as empty text, so a run that wrote no trace shows up as zero
// events.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the game binary directly (no shell between), its output into files of `dir`.
SimRun runZipai(const std::vector<std::string>& args, const fs::path& dir) {
    std::vector<std::string> argv = {ZIPAI_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    argv.push_back("--trace");
    argv.push_back((dir / "trace.jsonl").string());
    // These pointers refer into the strings of argv, so argv must be complete first: a later
    // push_back could move the strings and leave the pointers dangling. The closing null marks the
    // end of the list for posix_spawn.
    std::vector<char*> raw;
    for (auto& a : argv)
        raw.push_back(a.data());
    raw.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    std::string outPath = (dir / "out.txt").string();
    std::string errPath = (dir / "err.txt").string();
    // Output goes to files and not pipes, so the parent can simply wait; a child writing much text
    // cannot block on a full pipe that nobody reads.
    posix_spawn_file_actions_addopen(&files, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    SimRun r;
    if (posix_spawn(&pid, raw[0], &files, nullptr, raw.data(), environ) == 0) {
        int status = 0;
        // The wait has to come before the files are read, or they could still be half written. The
        // exit code has meaning only when WIFEXITED holds.
        waitpid(pid, &status, 0);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&files);
    r.out = readAll(outPath);
    r.err = readAll(errPath);
    std::istringstream trace(readAll(dir / "trace.jsonl"));
    // Each line has to be one whole JSON value; parse throws on a broken or blank line, which
    // fails the test.
    for (std::string line; std::getline(trace, line);)
        r.trace.push_back(nlohmann::json::parse(line));
    return r;
}

class MenuWalkthrough : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's directory.
        // Ids get reused, so leftovers of an ended run are removed first.
        dir = fs::temp_directory_path() / ("zipai_shell_walk_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(MenuWalkthrough, AGameWithAHighScoreOpensTheNextLevelOnTheLevelSelect) {
    SimRun r = runZipai({"sim", "--screen", "KW_StartMenu", "--seed", "3", "--content", ZIPAI_CONTENT_DIR,
                         "--script", (kFixtures / "menu_walkthrough.sim").string()},
                        dir);
    ASSERT_EQ(r.status, 0) << r.out << r.err;

    std::vector<std::string> loads;
    for (const auto& e : r.events("screen.load"))
        loads.push_back(e["name"]);
    EXPECT_EQ(loads, (std::vector<std::string>{"KW_StartMenu", "KW_LevelsCY", "KW_GameCY", "KW_LevelsCY"}));

    // Every screen change went through a loader: its confirmation sound came first.
    long long previousLoad = 0;
    // Both bounds are strict: with loads at frames 10 and 80, a "button" sound must lie in frames
    // 11 to 79. The first load has no predecessor, and the initial 0 skips its check.
    for (const auto& load : r.events("screen.load")) {
        long long at = load["frame"];
        if (previousLoad > 0) {
            bool confirmed = false;
            for (const auto& e : r.events("sound"))
                confirmed =
                    confirmed || (e["clip"] == "button" && e["frame"] > previousLoad && e["frame"] < at);
            EXPECT_TRUE(confirmed) << "no confirmation sound before loading " << load["name"];
        }
        previousLoad = at;
    }

    bool highScoreStored = false;
    // One matching write anywhere in the run is enough; other keys and other values written along
    // the way do not matter.
    for (const auto& e : r.events("prefs.write"))
        highScoreStored = highScoreStored || (e["key"] == "KW_GameCYHighScore" && e["value"] == 1200.0);
    EXPECT_TRUE(highScoreStored);

    // One banner and one start of the music for the whole walk, though every menu carries both; the
    // speech service starts with each menu.
    EXPECT_EQ(r.events("ad.init").size(), 1u);
    EXPECT_EQ(r.events("ad.banner.create").size(), 1u);
    EXPECT_EQ(r.events("ad.banner.load").size(), 1u);
    EXPECT_EQ(r.events("music").size(), 1u);
    // The game screen is no menu and is skipped. For the others the speech start must fall in the
    // very frame of the load, so both visits to KW_LevelsCY need one of their own.
    for (const auto& load : r.events("screen.load")) {
        if (load["name"] == "KW_GameCY") continue;
        bool started = false;
        for (const auto& e : r.events("speech.init"))
            started = started || e["frame"] == load["frame"];
        EXPECT_TRUE(started) << load["name"];
    }
}

}  // namespace
