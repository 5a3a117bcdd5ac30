#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "hosts/kit/draw_list.h"

namespace zipai {
class RubyLabel;
}

namespace zipai::kit {

// One glyph of a ruby layout: a character, a 注音 letter or a tone mark, centred in its rect.
struct RubyGlyph {
    std::string text;
    CanvasRect rect;
    float fontSize = 0.0f;
    bool reading = false;  // a letter or tone mark, drawn in the reading's colour
};

// A 注音 syllable split into its letters and its tone mark: "ㄏㄤˊ" -> {"ㄏㄤ", "ˊ"}. The first tone has
// no mark; the neutral tone's "˙" is found wherever the syllable writes it.
struct ZhuyinParts {
    std::string letters;
    std::string tone;
};
ZhuyinParts splitZhuyin(std::string_view syllable);

// Lays `text` out in `box` with each Han character's reading (one syllable of `readings` each, "?" for
// none) in a column to its right: the letters stacked, the tone mark right of the last letter, the
// neutral tone's dot above the first. The characters are `maxFontSize` high or smaller, the largest size
// at which every line fits the box; lines break between a saying's words (at its spaces), and inside a
// word only when the word alone is wider than the box. Lines are centred, the block is centred.
std::vector<RubyGlyph> layoutRuby(std::string_view text, std::string_view readings, const CanvasRect& box,
                                  float maxFontSize);

// The label's layout in `box` at `fontScale` times its size (the node's scale). The last few layouts are
// kept, so a card that stays up is laid out once, and a drawn frame allocates nothing for it.
const std::vector<RubyGlyph>& rubyLayoutOf(const RubyLabel& label, const CanvasRect& box, float fontScale);

}  // namespace zipai::kit
