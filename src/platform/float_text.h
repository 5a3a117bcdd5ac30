#pragma once

#include <string>

namespace zipai {

// A finite float in fixed notation with the fewest decimals that read back as the same float, and among
// those the nearest: 12.5f -> "12.5", 0.1f -> "0.1", 3e-7f -> "0.0000003", 1500.0f -> "1500". What
// std::to_chars(value, std::chars_format::fixed) gives, written here because the web toolchain's C++
// library has no float to_chars.
std::string shortestFixed(float value);

}  // namespace zipai
