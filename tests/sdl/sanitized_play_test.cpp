// The desktop program run to its end in a virtual display. In the sanitized build this is the check that
// a desktop run is clean: it once ended with status 1 on every run, from a leak report of D-Bus memory
// that SDL keeps for the life of the process.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

TEST(DesktopRun, PlaysToItsLastFrameAndExitsCleanly) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const auto prefs = std::filesystem::temp_directory_path() /
                       ("zipai_sanitized_play_" + std::to_string(::getpid()) + ".sqlite");
    const std::string cmd = "SDL_AUDIODRIVER=dummy xvfb-run -a '" + std::string(ZIPAI_BINARY) +
                            "' play --content '" + std::string(ZIPAI_TEST_DIR) +
                            "/sdl/fixtures/content' --screen E2E_Menu --frames 20 --prefs '" +
                            prefs.string() + "' >/dev/null 2>&1";
    int raw = std::system(cmd.c_str());
    std::filesystem::remove(prefs);
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0) << cmd;
}

}  // namespace
