/*
 * Turns a locale and a setting into voice names by way of lower case, then picks one of the two
 * for a text by looking for a Han character in it.
 */
#include "hosts/sdl/voice_choice.h"

#include <cctype>

#include "platform/text_layout.h"

namespace zipai::sdl {

std::string latinVoiceForLocale(std::string_view locale) {
    if (locale.empty()) return "en-us";
    std::string voice;
    for (char c : locale)
        voice += c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return voice;
}

std::string chineseVoiceForSetting(std::string_view setting) {
    std::string s;
    for (char c : setting)
        s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (s == "yue" || s == "cantonese" || s == "zh-yue" || s == "zh-hk") return "yue";
    return kMandarinVoice;
}

bool containsHan(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size()) {
        char32_t c = nextCodePoint(text, pos);
        if ((c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3FFFF))
            return true;
    }
    return false;
}

// One Han character anywhere picks the Chinese voice, even in a mostly Latin text. The reference
// points into `choice`, which must outlive it.
const std::string& voiceFor(std::string_view text, const VoiceChoice& choice) {
    return containsHan(text) ? choice.chinese : choice.latin;
}

}  // namespace zipai::sdl
