// The web build's answer to where the Traditional Chinese face is: the page packs a cut of it (only the
// characters the game shows) at a fixed place; there is no fontconfig to ask.
#include <sys/stat.h>

#include "hosts/sdl/font_finder.h"

namespace zipai::sdl {

namespace {
constexpr const char* kPackedFont = "/fonts/zipai-tc.otf";
}

std::optional<FontFace> findTraditionalChineseFont(std::string& why) {
    struct stat st {};
    if (stat(kPackedFont, &st) != 0) {
        why = std::string("the page carries no font at ") + kPackedFont;
        return std::nullopt;
    }
    return FontFace{kPackedFont, 0};
}

}  // namespace zipai::sdl
