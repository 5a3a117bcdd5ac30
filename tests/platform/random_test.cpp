/*
 * Pins down the numbers Random hands out: the raw draws, the ints of range() and the floats of
 * value(). Every seed here is fixed, so a failure repeats on each run and no check depends on
 * luck.
 */
#include <gmock/gmock.h>

#include <climits>
#include <set>

#include "platform/random.h"

namespace zipai {
namespace {

TEST(RandomSource, IsPcg32SoEveryMachineDrawsTheSameNumbers) {
    // The reference generator's output for initstate = initseq = 7.
    Random r(7);
    EXPECT_THAT((std::vector<std::uint32_t>{r.next(), r.next(), r.next(), r.next()}),
                ::testing::ElementsAre(0xf1317856u, 0x0a08cba5u, 0x1d3217dbu, 0xfbf404c5u));
}

TEST(RandomSource, SameSeedSameSequenceOtherSeedOtherSequence) {
    Random a(42), b(42), c(43);
    std::vector<int> fromA, fromB, fromC;
    for (int i = 0; i < 200; ++i) {
        fromA.push_back(a.range(0, 1000));
        fromB.push_back(b.range(0, 1000));
        fromC.push_back(c.range(0, 1000));
    }
    EXPECT_EQ(fromA, fromB);
    EXPECT_NE(fromA, fromC);
    a.reseed(42);
    // Seeding again restarts the sequence, so the next draw equals the first of the 200 above.
    EXPECT_EQ(a.range(0, 1000), fromA[0]);
}

TEST(RandomSource, RangeStaysInsideHalfOpenBoundsAndReachesEveryValue) {
    struct Case {
        int min, max;
    };
    for (Case c : {Case{0, 10}, Case{-5, 5}, Case{3, 4}, Case{-1, 1}, Case{INT_MAX - 3, INT_MAX}}) {
        Random r(11);
        std::set<int> seen;
        for (int i = 0; i < 4000; ++i) {
            int v = r.range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        // The size of the set proves that no value is missed: {-5, 5} must give ten different
        // numbers, -5 to 4. The widest case has ten values, which 4000 draws cover amply.
        EXPECT_EQ(static_cast<long long>(seen.size()), static_cast<long long>(c.max) - c.min) << c.min;
    }
    Random wide(3);
    for (int i = 0; i < 1000; ++i) {
        // This span is 2^32 - 1, which does not fit in an int, so a signed max - min would
        // overflow.
        int v = wide.range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(RandomSource, EmptyRangeGivesItsMinimum) {
    Random r(5);
    EXPECT_EQ(r.range(7, 7), 7);
    EXPECT_EQ(r.range(10, 3), 10);
}

TEST(RandomSource, ValueCoversZeroToOneWithBothEnds) {
    EXPECT_EQ(Random::unitFromBits(0u), 0.0f);
    EXPECT_EQ(Random::unitFromBits(0xFFFFFFFFu), 1.0f);
    // Dividing by 2^32 - 1 and rounding to float would give exactly 0.5 for both middle inputs;
    // the strict comparisons demand a mapping that keeps them apart.
    EXPECT_LT(Random::unitFromBits(0x7FFFFFFFu), 0.5f);
    EXPECT_GT(Random::unitFromBits(0x80000000u), 0.5f);
    Random r(9);
    float low = 1.0f, high = 0.0f;
    for (int i = 0; i < 100000; ++i) {
        float v = r.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
}

}  // namespace
}  // namespace zipai
