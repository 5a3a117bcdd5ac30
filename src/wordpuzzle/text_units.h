#pragma once

#include <string>
#include <string_view>
#include <vector>

// Texts are UTF-8 in memory; the game measures them in 16-bit text units, so a character of the Basic
// Multilingual Plane (every common Chinese character) counts 1 and one beyond it counts 2.
namespace Tilemix::text {

// The characters of `s`, each a view of its UTF-8 bytes. A byte that starts no valid sequence is taken as
// a character of its own, so bad input still splits and never reads past the end.
std::vector<std::string_view> splitCharacters(std::string_view s);

// The length of `s` in 16-bit text units.
int utf16Length(std::string_view s);

// The number of ASCII space characters: the separators of a saying's words.
int countSpaces(std::string_view s);

bool containsSpace(std::string_view s);

// The text as the speech service gets it: Latin letters in lower case (ASCII, Latin-1, Latin Extended-A
// and the full-width forms), everything else, Chinese included, unchanged.
std::string lowerForSpeech(std::string_view s);

// The words of a saying as its tiles show them: split at every space, so two spaces in a row or a leading
// space give an empty word, and a trailing space gives none (the builder steps over it).
std::vector<std::string> sayingTiles(std::string_view saying);

// What the tiles of an entry read, tile by tile: one character each for a word, one word each for a
// saying; an empty tile reads as a single space, as the answer check reads it.
std::vector<std::string> tileReadings(std::string_view entry);

// Whether every order of these tiles reads the same text: true when they all are repeats of one root
// ("一" and "一一", or "ab" and "abab"), and for fewer than two tiles.
bool everyOrderReadsTheSame(const std::vector<std::string>& readings);

}  // namespace Tilemix::text
