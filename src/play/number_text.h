#pragma once

#include <string>

namespace zipai::play {

// The countdown as whole seconds: nearest integer, a half going to the even neighbour (2.5 -> "2",
// 3.5 -> "4", -0.5 -> "0"), a minus sign when negative.
std::string wholeSecondsText(float seconds);
// The whole seconds that text shows, as a number: equal numbers, equal texts.
double wholeSeconds(float seconds);

// The in-game score label: the smallest integer not below the displayed count (99.2 -> "100").
std::string scoreCountText(float scoreCount);
// The integer that text shows, as a number: equal numbers, equal texts.
double scoreCountShown(float scoreCount);

// The end panels' numbers: an integral value as its digits alone (1500 -> "1500"), a fractional one as
// the shortest decimal that reads back as the same float (12.5 -> "12.5").
std::string generalNumberText(float value);

}  // namespace zipai::play
