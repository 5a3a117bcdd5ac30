#pragma once

#include <string>
#include <vector>

namespace zipai::sdl {

// `zipai play [--screen NAME] [--content DIR] [--prefs FILE] [--size WxH] [--seed N] [--trace FILE]
//             [--frames N] [--seconds S] [--startup-report FILE]`
// Opens the game in a window at NAME (default "KW_StartMenu"). --frames and --seconds end the run after
// that many presented frames or that long (benchmarks, tests). Exit status 2 when there is no display
// or the options are wrong.
int runPlay(const std::vector<std::string>& args, const char* argv0);

// `zipai shot --screen NAME [--script FILE] [--content DIR] [--prefs FILE] [--seed N] --out FILE.png
//             [--size WxH] [--frames N] [--focus-ring on]`
// Runs the screen headless (the script, then N frames; with no script 60) and writes what the window
// would show. The focus ring is drawn only when asked for, as the window draws it only for key play.
int runShot(const std::vector<std::string>& args, const char* argv0);

}  // namespace zipai::sdl
