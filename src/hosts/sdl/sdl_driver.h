#pragma once

#include "hosts/sdl/sdl_host.h"

namespace zipai::sdl {

// The desktop's driver of the host contract: it sleeps in the window's event wait as long as the host
// allows, then runs one frame. A still screen so costs a few frames a second; input wakes it at once.
// False once the app has quit.
bool desktopTick(SdlHost& host);

// Runs the game until it quits; returns the exit status.
int runUntilQuit(SdlHost& host);

}  // namespace zipai::sdl
