#pragma once

#include <string>
#include <string_view>

namespace zipai::prefs {

// The one place that forms the key of a screen's high score: the screen's name followed by "HighScore"
// ("KW_GameCY" -> "KW_GameCYHighScore"). Puzzle screens write it, level-select screens read it.
std::string highScoreKey(std::string_view screen);

// The sound setting that the sound toggles store unless a toggle names another key.
inline constexpr std::string_view kSoundVolume = "SoundVolume";

// The screen of level `level` of a category: the category's first screen name (its stem) alone for
// level 1, the stem followed by the level's decimal number from level 2 on ("KW_GameCY", 3 -> "KW_GameCY3").
inline std::string levelScreenName(std::string_view stem, int level) {
    std::string name(stem);
    if (level >= 2) name += std::to_string(level);
    return name;
}

// The high-score key of level `level` of a category, as the level-select screens read it.
inline std::string levelHighScoreKey(std::string_view stem, int level) {
    return highScoreKey(levelScreenName(stem, level));
}

}  // namespace zipai::prefs
