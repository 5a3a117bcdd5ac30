#pragma once

#include <string>
#include <vector>

namespace zipai::sdl {

// `zipai play [--screen NAME] [--content DIR] [--prefs FILE] [--size WxH] [--seed N] [--trace FILE]
//             [--frames N] [--startup-report FILE]`
// Opens the game in a window at NAME (default "KW_StartMenu"). Exit status 2 when there is no display
// or the options are wrong.
int runPlay(const std::vector<std::string>& args, const char* argv0);

// `zipai shot --screen NAME [--script FILE] [--content DIR] [--prefs FILE] [--seed N] --out FILE.png
//             [--size WxH] [--frames N]`
// Runs the screen headless (the script, or N frames, default 60) and writes what the window would show.
int runShot(const std::vector<std::string>& args, const char* argv0);

}  // namespace zipai::sdl
