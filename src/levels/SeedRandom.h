#pragma once
// The seeded generator of the level generator. Its sequence is fixed bit for bit (a subtractive
// generator of Knuth's kind), so a seed gives the same level on every device and in every build.

#include <array>
#include <cstdint>
#include <optional>

#include "levels/IRandom.h"

namespace Ostrel::Game {

class SubtractiveGenerator {
 public:
  explicit SubtractiveGenerator(std::int32_t seed);

  // [min, max); equal bounds give min; min > max throws std::out_of_range.
  std::int32_t Next(std::int32_t min, std::int32_t max);
  // [0, 1) in double precision.
  double Sample();
  // [0, MBIG).
  std::int32_t InternalSample();

  static constexpr std::int32_t MBIG = 2147483647;
  static constexpr std::int32_t MSEED = 161803398;

 private:
  double GetSampleForLargeRange();

  std::array<std::int32_t, 56> SeedArray{};
  int inext = 0;
  int inextp = 0;
};

class SeedRandom final : public IRandom {
 public:
  // Without a seed, the millisecond tick count seeds it (not reproducible).
  explicit SeedRandom(std::optional<int> seed = std::nullopt);

  // Next(0, 2147483647) as a float times 2^-31: [0, 1], 1 only through float rounding.
  float Value();
  // from inclusive, to exclusive; equal bounds give from and still use one sample.
  int Range(int from, int to) override;
  // (to - from) * Value + from, in float arithmetic.
  float Range(float from, float to);

 private:
  SubtractiveGenerator m_Random;
};

}  // namespace Ostrel::Game
