#pragma once

#include <string>
#include <string_view>

namespace zipai::sdl {

// Which espeak-ng voice reads a text. Chinese text needs a voice that reads the characters: the plain
// Mandarin voice of espeak-ng reads its own tone digits aloud in English, the pinyin one does not.
inline constexpr const char* kMandarinVoice = "cmn-latn-pinyin";

struct VoiceChoice {
    std::string chinese = kMandarinVoice;
    std::string latin = "en-us";
};

// "en-US" -> "en-us"; an empty locale reads as American English.
std::string latinVoiceForLocale(std::string_view locale);
// The Chinese voice a setting asks for: "yue" (or "cantonese") picks Cantonese, anything else Mandarin.
std::string chineseVoiceForSetting(std::string_view setting);
bool containsHan(std::string_view text);
const std::string& voiceFor(std::string_view text, const VoiceChoice& choice);

}  // namespace zipai::sdl
