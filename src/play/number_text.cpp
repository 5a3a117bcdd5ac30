#include "play/number_text.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/float_text.h"

namespace zipai::play {

namespace {

// An integral float as decimal digits; values beyond 64 bits are saturated (no screen gets near them).
std::string integerText(double integral) {
    if (integral == 0.0) return "0";  // also -0
    constexpr double kMax = 9.2e18;
    if (integral > kMax) integral = kMax;
    if (integral < -kMax) integral = -kMax;
    return std::to_string(static_cast<std::int64_t>(integral));
}

std::string notFiniteText(float value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

}  // namespace

double wholeSeconds(float seconds) {
    // nearbyint rounds in the current mode, which is to-nearest-even unless someone changed it.
    return std::nearbyint(static_cast<double>(seconds));
}

std::string wholeSecondsText(float seconds) {
    if (!std::isfinite(seconds)) return notFiniteText(seconds);
    return integerText(wholeSeconds(seconds));
}

double scoreCountShown(float scoreCount) {
    return std::ceil(static_cast<double>(scoreCount));
}

std::string scoreCountText(float scoreCount) {
    if (!std::isfinite(scoreCount)) return notFiniteText(scoreCount);
    return integerText(scoreCountShown(scoreCount));
}

std::string generalNumberText(float value) {
    if (!std::isfinite(value)) return notFiniteText(value);
    if (std::floor(value) == value) {
        // A float this large is integral; fixed notation writes all its digits.
        if (std::fabs(value) >= 9.2e18f) return shortestFixed(value);
        return integerText(static_cast<double>(value));
    }
    return shortestFixed(value);
}

}  // namespace zipai::play
