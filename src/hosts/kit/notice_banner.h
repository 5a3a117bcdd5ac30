#pragma once

#include <string>

#include "hosts/kit/draw_list.h"

namespace zipai::kit {

// A one-line notice across the top of the canvas, over the game: how a window tells the player something
// the game cannot say itself (a high score that cannot be saved). Drawn last, so nothing covers it.
void appendNotice(const std::string& text, int canvasWidth, DrawList& list);

// What the window says when the preferences file cannot be written: the scores are kept for this run.
extern const char* const kUnsavedScoresNotice;
// And when the word book cannot be written: what was learned is kept for this run.
extern const char* const kUnsavedWordBookNotice;

}  // namespace zipai::kit
