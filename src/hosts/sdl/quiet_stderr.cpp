/*
 * Points descriptor 2 at /dev/null while a QuietStderr lives and queues HostLog's lines in gHeld,
 * which the destructor prints in order once the descriptor is back; gMutex guards the switch, the
 * flag and the queue.
 */
#include "hosts/sdl/quiet_stderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <vector>

namespace zipai::sdl {

namespace {
std::mutex gMutex;
bool gQuiet = false;
std::vector<std::string> gHeld;
}  // namespace

QuietStderr::QuietStderr() {
    std::lock_guard lock(gMutex);
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
    // Depends on the saved copy alone: without one nothing was redirected, so lines go straight
    // out.
    gQuiet = saved_ >= 0;
}

QuietStderr::~QuietStderr() {
    std::lock_guard lock(gMutex);
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    gQuiet = false;
    for (const std::string& line : gHeld)
        std::fputs(line.c_str(), stderr);
    gHeld.clear();
}

void HostLog::warn(const std::string& message) {
    std::string line = "zipai: " + message + "\n";
    std::lock_guard lock(gMutex);
    if (gQuiet)
        gHeld.push_back(std::move(line));
    else
        std::fputs(line.c_str(), stderr);
}

}  // namespace zipai::sdl
