#pragma once

namespace zipai::app {

// Runs the desktop program (zipai-desktop, installed beside this one) with this command line, in this
// process: the headless program links no display, sound or speech library, so it starts fast for the bot,
// the checks and the scripts. Returns only when the desktop program cannot be run (the exit status, 127).
int handOffToDesktop(int argc, char** argv);

}  // namespace zipai::app
