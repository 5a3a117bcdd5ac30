#pragma once

#include <optional>
#include <string>

namespace zipai::sdl {

// A face inside a font file: collections hold several (the CJK collection has one per region).
struct FontFace {
    std::string file;
    int index = 0;
};

// The face for Traditional Chinese text. ZIPAI_FONT ("FILE" or "FILE#INDEX") wins; otherwise fontconfig is
// asked for a Traditional Chinese sans face that has the game's characters. Nothing (and the reason in
// `why`) when there is none.
std::optional<FontFace> findTraditionalChineseFont(std::string& why);

// The finder's answer: the face, or why there is none.
struct FontChoice {
    std::optional<FontFace> face;
    std::string why;
};

}  // namespace zipai::sdl
