#pragma once

#include <optional>
#include <string>

#include "hosts/sdl/font_finder.h"

namespace zipai::sdl {

// The face the last start found, kept in a small file, so that a start need not wait for fontconfig
// (which takes milliseconds to read its configuration) before its first frame. What the file says is
// trusted only while the font file it names is the one it saw (same size, same modification time);
// the host asks fontconfig again once the first frame is up and keeps its answer for the next start.
std::optional<FontFace> recallFace(const std::string& memoPath);
// Keeps `face` for the next start; no face removes the memo. A memo that cannot be written costs the
// next start its head start, nothing else.
void rememberFace(const std::string& memoPath, const std::optional<FontFace>& face);
// Where the desktop keeps it: the user's cache folder ($XDG_CACHE_HOME, else ~/.cache), zipai/font.
std::string defaultFontMemoPath();

}  // namespace zipai::sdl
