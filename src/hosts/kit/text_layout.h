#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zipai::kit {

// Breaks a label's text into lines no wider than `maxWidth`, as a phone lays out Chinese: a line may break
// between any two Han characters, Latin words break at spaces, closing punctuation never starts a line and
// opening punctuation never ends one. Explicit newlines always break. A unit wider than the line stands
// alone. `measure` gives the width of a run of text.
std::vector<std::string> wrapText(std::string_view text, int maxWidth,
                                  const std::function<int(const std::string&)>& measure);

// The next code point of UTF-8 text at `pos` (advancing it); an invalid byte reads as U+FFFD.
char32_t nextCodePoint(std::string_view text, size_t& pos);

}  // namespace zipai::kit
