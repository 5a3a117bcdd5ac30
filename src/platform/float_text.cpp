#include "platform/float_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zipai {

namespace {

// The decimal text one unit of its last place further from zero (up) or nearer to it (down); the text
// is a magnitude without sign.
std::string stepLastPlace(std::string text, bool up) {
    for (std::size_t i = text.size(); i-- > 0;) {
        char& c = text[i];
        if (c == '.') continue;
        if (up ? c < '9' : c > '0') {
            c = static_cast<char>(up ? c + 1 : c - 1);
            break;
        }
        c = up ? '0' : '9';
        if (i == 0) text.insert(text.begin(), '1');  // only up can carry out: down never passes 0
    }
    if (text.size() > 1 && text[0] == '0' && text[1] != '.') text.erase(0, 1);
    return text;
}

bool readsBackAs(const std::string& text, float value) {
    return std::strtof(text.c_str(), nullptr) == value;
}

}  // namespace

std::string shortestFixed(float value) {
    // The first count of decimals at which one of the two texts either side of the value reads back as
    // it gives the shortest text. printf's text, correctly rounded, is the nearer of the two; the farther
    // one can still read back where the value is a power of two, whose gap below is half the gap above.
    // A float's fraction ends within 150 binary places, so its decimal expansion ends within 150 decimals.
    const float magnitude = std::fabs(value);
    const std::string sign = std::signbit(value) ? "-" : "";
    char buf[200];
    std::string text;
    for (int decimals = 0; decimals <= 150; ++decimals) {
        int n = std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(magnitude));
        if (n < 0 || n >= static_cast<int>(sizeof buf)) break;
        text.assign(buf, static_cast<std::size_t>(n));
        if (readsBackAs(text, magnitude)) return sign + text;
        std::string other = stepLastPlace(text, std::strtod(buf, nullptr) < magnitude);
        if (readsBackAs(other, magnitude)) return sign + other;
    }
    return sign + text;
}

}  // namespace zipai
