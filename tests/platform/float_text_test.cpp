#include "platform/float_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using zipai::shortestFixed;

TEST(ShortestFixed, WritesTheFewestDecimalsThatReadBack) {
    struct Case {
        float value;
        const char* text;
    };
    for (Case k : {Case{12.5f, "12.5"},
                   {0.1f, "0.1"},
                   {-3.25f, "-3.25"},
                   {1500.0f, "1500"},
                   {0.3f, "0.3"},
                   {1.0f / 3.0f, "0.33333334"},
                   {3e-7f, "0.0000003"},
                   {16777216.0f, "16777216"},
                   {8388607.5f, "8388607.5"},
                   {std::ldexp(1.0f, -96), "0.000000000000000000000000000012621775"}})
        EXPECT_EQ(shortestFixed(k.value), k.text) << k.value;
}

// Large floats are integers: every digit is written, the exact value being the nearest of that length.
TEST(ShortestFixed, ExtremesOfTheFloatRange) {
    EXPECT_EQ(shortestFixed(std::numeric_limits<float>::max()), "340282346638528859811704183484516925440");
    const std::string tiny = shortestFixed(std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(tiny, "0." + std::string(44, '0') + "1");
}

#if defined(__cpp_lib_to_chars)
// Where the C++ library has float to_chars, both must agree on every float, including the ones whose
// shortest decimal sits at an uneven gap (powers of two) or needs the tie rule.
TEST(ShortestFixed, AgreesWithToCharsOnFloatsOfEveryMagnitude) {
    std::vector<float> values;
    for (int e = -149; e <= 127; ++e) {
        float p = std::ldexp(1.0f, e);
        values.insert(values.end(), {p, std::nextafter(p, 0.0f),
                                     std::nextafter(p, std::numeric_limits<float>::infinity())});
    }
    std::mt19937 rng(20261223);
    std::uniform_int_distribution<std::uint32_t> bits(0, 0x7f7fffff);
    for (int i = 0; i < 20000; ++i) {
        std::uint32_t b = bits(rng);
        float f;
        std::memcpy(&f, &b, sizeof f);
        values.push_back(i % 2 ? -f : f);
    }
    for (float v : values) {
        char buf[200];
        auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
        ASSERT_EQ(shortestFixed(v), std::string(buf, res.ptr)) << v;
    }
}
#endif

}  // namespace
