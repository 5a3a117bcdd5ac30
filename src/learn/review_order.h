#pragma once

#include <vector>

#include "platform/word_book_store.h"

// The order in which the review game brings the player's own entries back: a simple spacing rule.
namespace zipai::learn {

// How much an entry wants reviewing at `now`: the time since it was last solved, longer for an entry that
// took long to solve, and shorter for every solve it has had, so the entries not seen for longest and the
// ones that took longest come first:
//
//   weight = (now - lastSolved) x (1 + seconds / 10) / timesSolved
//
// An entry that took 10 s waits half as long as one solved at once; one solved twice twice as long.
double reviewWeight(const WordBookEntry& entry, double now);

// The entries, the most wanting first; equal weights keep the older first solve first.
std::vector<WordBookEntry> reviewOrder(std::vector<WordBookEntry> entries, double now);

}  // namespace zipai::learn
