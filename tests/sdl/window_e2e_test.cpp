/*
 * Runs the built program as a separate process and judges it only from outside: by the files it
 * writes, its output and its exit status. The first test starts a virtual X server, then the game
 * on that display, waits for the file that marks the first frame, and clicks through xdotool. The
 * other processes work at their own pace, so the test polls with a time limit instead of expecting
 * results at once. The second test runs the program with no display at all.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The shell's `command -v` exits with 0 only when it finds the program, and its output is thrown
// away.
bool have(const char* program) {
    std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// A child process, ended (politely, then firmly) when the test is done with it.
class Child {
  public:
    // `extraEnv` is added to this process's environment; `keepFd` stays open in the child.
    Child(std::vector<std::string> argv, std::vector<std::string> extraEnv, int keepFd = -1) {
        // These arrays point into the by-value parameters, which live until the constructor
        // returns, and so past the exec in the child. Both are filled before the fork, and exec
        // needs the null pointer at the end of each.
        std::vector<char*> args;
        for (auto& a : argv)
            args.push_back(a.data());
        args.push_back(nullptr);
        std::vector<char*> env;
        for (char** e = environ; *e; ++e)
            env.push_back(*e);
        for (auto& e : extraEnv)
            env.push_back(e.data());
        env.push_back(nullptr);
        pid_ = fork();
        // The parent leaves here with the child's id, or with -1 if the fork failed, which end()
        // then ignores.
        if (pid_ != 0) return;
        // A descriptor to keep also means that standard output is left alone; without one it goes
        // to /dev/null. Standard error stays visible in both cases.
        if (keepFd < 0) {
            int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
        }
        execvpe(args[0], args.data(), env.data());
        // Reached only when exec fails. _exit skips the exit handlers and stdio buffers copied
        // from the test program, which must not run or be written twice.
        _exit(127);
    }
    ~Child() { end(); }
    pid_t pid() const { return pid_; }
    // Gives the child about two seconds (100 waits of 20 ms) to leave after SIGTERM before
    // SIGKILL. Each path collects the exit status, so no zombie stays, and sets the id to 0, so
    // the destructor may call this again.
    void end() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        for (int i = 0; i < 100; ++i) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = 0;
                return;
            }
            std::this_thread::sleep_for(20ms);
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

  private:
    pid_t pid_ = -1;
};

// A file that does not exist yet reads as an empty string, which lets callers poll it.
std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The condition is tried before the clock is looked at, so it is checked at least once whatever
// the limit.
bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 15000ms) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// Trailing line ends and spaces are cut, so "123\n" comes back as "123" and can go straight into
// the next command. A command that cannot be started gives an empty string.
std::string run(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[256];
        while (fgets(buf, sizeof buf, p))
            out += buf;
        pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
        out.pop_back();
    return out;
}

// The real program in a real (virtual) X display: a click made with an X input event on the fixture
// menu's button loads the next screen.
TEST(WindowEndToEnd, AnXClickOnTheButtonChangesTheScreen) {
    if (!have("Xvfb") || !have("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    fs::path dir = fs::temp_directory_path() / ("zipai_e2e_" + std::to_string(getpid()));
    fs::create_directories(dir);

    // Xvfb picks a free display and writes its number to the pipe.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    Child xvfb(
        {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x1400x24", "-nolisten", "tcp"},
        {}, fds[1]);
    // With the parent's copy of the write end closed, the loop below sees the end of the pipe if
    // Xvfb dies, instead of waiting for the timeout.
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    const std::string display = ":" + number;

    const fs::path trace = dir / "trace.jsonl";
    const fs::path started = dir / "first-frame";
    Child game({ZIPAI_BINARY, "play", "--content", std::string(ZIPAI_TEST_DIR) + "/sdl/fixtures/content",
                "--screen", "E2E_Menu", "--size", "360x640", "--trace", trace.string(), "--startup-report",
                started.string(), "--prefs", (dir / "prefs.sqlite").string()},
               {"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy"});
    ASSERT_TRUE(waitFor([&] { return fs::exists(started); })) << "no frame was presented";
    EXPECT_NE(readFile(trace).find("\"name\":\"E2E_Menu\""), std::string::npos);

    const std::string x = "DISPLAY=" + display + " xdotool ";
    std::string window = run(x + "search --pid " + std::to_string(game.pid()) + " 2>/dev/null | head -n 1");
    ASSERT_FALSE(window.empty()) << "the game's window was not found";
    // The middle of the 360 x 640 window is the middle of the canvas, where the button is.
    run(x + "mousemove --window " + window + " 180 320 click 1");
    // The load happens in the other process some time after the click, so the trace is read again
    // until the name appears.
    EXPECT_TRUE(waitFor([&] { return readFile(trace).find("\"name\":\"E2E_Next\"") != std::string::npos; }))
        << readFile(trace);

    // The game ends while its display still exists. On an early return the destructors keep the
    // same order, as `game` was declared last.
    game.end();
    xvfb.end();
    fs::remove_all(dir);
}

TEST(WindowEndToEnd, WithoutADisplayPlaySaysHowToRunItAndExitsWithStatus2) {
    // SDL_VIDEODRIVER is removed too, since a value such as "dummy" would let SDL start without a
    // display.
    std::string out = run("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                          std::string(ZIPAI_BINARY) + " play --content " + ZIPAI_TEST_DIR +
                          "/sdl/fixtures/content --screen E2E_Menu 2>&1; echo \"rc=$?\"");
    EXPECT_NE(out.find("no display"), std::string::npos) << out;
    EXPECT_NE(out.find("xvfb-run"), std::string::npos) << out;
    EXPECT_NE(out.find("rc=2"), std::string::npos) << out;
    // run() has cut the last line end, so the one that remains is the one between the message and
    // "rc=2".
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << "one line, then the status: " << out;
}

}  // namespace
