/*
 * Builds a screen's high-score key by appending a fixed suffix.
 */
#include "play/prefs_keys.h"

namespace zipai::prefs {

std::string highScoreKey(std::string_view screen) {
    std::string key(screen);
    key += "HighScore";
    return key;
}

}  // namespace zipai::prefs
