/*
 * Chooses one font face, a file path plus an index inside that file, for Traditional Chinese text.
 * A non-empty ZIPAI_FONT decides alone: if its file is missing, the search ends there and
 * fontconfig is not asked. Otherwise fontconfig's closest match is accepted only when its
 * character set holds each entry of kMustHave. `why` is written only on failure.
 */
#include "hosts/sdl/font_finder.h"

#include <cstdlib>
#include <filesystem>

#include <fontconfig/fontconfig.h>

namespace zipai::sdl {

namespace {

// Characters the face must have: common ones of the game and Traditional-only forms (臺, 體, 麼).
constexpr FcChar32 kMustHave[] = {0x5B57, 0x724C, 0x81FA, 0x9AD4, 0x9EBC};

}  // namespace

std::optional<FontFace> findTraditionalChineseFont(std::string& why) {
    if (const char* env = std::getenv("ZIPAI_FONT"); env && *env) {
        std::string fontSetting = env;
        FontFace face{fontSetting, 0};
        // The last '#' splits the setting, so "a#b.ttc#2" gives the file "a#b.ttc" and index 2.
        // Without a '#', the index stays 0.
        if (auto hash = fontSetting.rfind('#'); hash != std::string::npos) {
            face.file = fontSetting.substr(0, hash);
            face.index = std::atoi(fontSetting.c_str() + hash + 1);
        }
        std::error_code ec;
        if (!std::filesystem::is_regular_file(face.file, ec)) {
            why = "ZIPAI_FONT names " + face.file + ", which is not a font file";
            return std::nullopt;
        }
        return face;
    }
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) {
        why = "fontconfig could not be started";
        return std::nullopt;
    }
    FcPattern* pattern =
        FcNameParse(reinterpret_cast<const FcChar8*>("Noto Sans CJK TC,sans-serif:lang=zh-tw"));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::optional<FontFace> found;
    // Fontconfig answers with its nearest font even if that lacks the language asked for, hence
    // the character check below.
    if (match) {
        FcChar8* file = nullptr;
        int index = 0;
        FcCharSet* chars = nullptr;
        bool covers = FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch && chars;
        for (FcChar32 c : kMustHave)
            covers = covers && FcCharSetHasChar(chars, c);
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && covers) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            // The path belongs to `match`, so it is copied into the FontFace before the pattern is
            // destroyed.
            found = FontFace{reinterpret_cast<const char*>(file), index};
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    if (!found) why = "no font with Traditional Chinese characters (install fonts-noto-cjk)";
    return found;
}

}  // namespace zipai::sdl
