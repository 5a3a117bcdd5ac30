#include "platform/random.h"

namespace zipai {

// PCG32 (O'Neill): small, fast, and the same sequence on every platform.
void Random::reseed(std::uint64_t seed) {
    state_ = 0;
    inc_ = (seed << 1u) | 1u;
    next();
    state_ += seed;
    next();
    draws_ = 0;
}

std::uint32_t Random::next() {
    std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::range(int min, int max) {
    ++draws_;
    if (max <= min) return min;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection sampling keeps every value equally likely.
    std::uint64_t limit = (0x100000000ULL / span) * span;
    std::uint64_t r;
    do {
        r = next();
    } while (r >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r % span));
}

float Random::unitFromBits(std::uint32_t bits) {
    // 24 bits over 2^24 - 1 steps: exactly 0 and exactly 1 are both reachable.
    return static_cast<float>(bits >> 8u) / 16777215.0f;
}

float Random::value() {
    ++draws_;
    return unitFromBits(next());
}

}  // namespace zipai
