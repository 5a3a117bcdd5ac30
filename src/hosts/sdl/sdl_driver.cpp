/*
 * Alternates a wait for input with one frame until a frame returns false.
 */
#include "hosts/sdl/sdl_driver.h"

namespace zipai::sdl {

bool desktopTick(SdlHost& host) {
    host.waitForInput(host.idleSeconds());
    return host.runFrame();
}

int runUntilQuit(SdlHost& host) {
    while (desktopTick(host)) {
    }
    return 0;
}

}  // namespace zipai::sdl
