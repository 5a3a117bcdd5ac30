#pragma once

#include <cstdint>

namespace zipai {

// The one seeded random source of the game. Same seed, same game, on every machine: the generator and the
// mapping to ranges are our own, not the standard library's implementation-defined distributions.
class Random {
  public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);
    // Uniform integer in [min, max); returns min when the range is empty.
    int range(int min, int max);
    // Uniform float in [0, 1], both ends included.
    float value();
    // How value() maps 32 drawn bits into [0, 1]: all zeros give 0, all ones give 1.
    static float unitFromBits(std::uint32_t bits);
    std::uint32_t next();
    int draws() const { return draws_; }  // how many numbers were drawn, for tests

  private:
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 0;
    int draws_ = 0;
};

}  // namespace zipai
