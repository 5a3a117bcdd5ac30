#pragma once

#include <cstddef>
#include <string_view>

namespace zipai {

// The code point of the UTF-8 sequence starting at s[i] and the sequence's length. A byte that starts no
// valid sequence is taken as a character of its own (length 1, the byte as its value), so bad input still
// steps forward and never reads past the end.
size_t decodeUtf8(std::string_view s, size_t i, char32_t& cp);

// A Han character (CJK unified ideographs, their extensions and compatibility forms): one that has a
// syllable of its own in a reading.
bool isHanCharacter(char32_t cp);

}  // namespace zipai
