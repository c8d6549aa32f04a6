/*
 * Produces the level generator's random numbers from a table of 55 integers. The constructor fills
 * and mixes the table from the seed, each sample subtracts one entry from another and writes the
 * difference back, and Next scales a sample to the range asked for. SeedRandom draws through Next,
 * so integer and float calls advance the same sequence and their order affects the results.
 */
#include "levels/SeedRandom.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "platform/math/Random.h"

namespace Ostrel::Game {

namespace {
// The sequence is defined with 32-bit wrap-around arithmetic; unsigned maths gives it portably.
std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
}  // namespace

SubtractiveGenerator::SubtractiveGenerator(std::int32_t seed) {
  // Seeds 5 and -5 give the same sequence. The smallest int has no positive counterpart in 32
  // bits, so it is mapped to MBIG.
  std::int32_t subtraction =
      seed == std::numeric_limits<std::int32_t>::min() ? MBIG : (seed < 0 ? -seed : seed);
  std::int32_t mj = MSEED - subtraction;
  SeedArray[55] = mj;
  std::int32_t mk = 1;
  for (int i = 1; i < 55; ++i) {
    // 21 and 55 share no factor, so the steps 21, 42, 8, ... reach every slot from 1 to 54 once.
    int ii = (21 * i) % 55;
    SeedArray[ii] = mk;
    mk = WrapSub(mj, mk);
    if (mk < 0) mk += MBIG;
    mj = SeedArray[ii];
  }
  for (int k = 1; k < 5; ++k) {
    for (int i = 1; i < 56; ++i) {
      SeedArray[i] = WrapSub(SeedArray[i], SeedArray[1 + (i + 30) % 55]);
      if (SeedArray[i] < 0) SeedArray[i] += MBIG;
    }
  }
  inext = 0;
  inextp = 21;
}

std::int32_t SubtractiveGenerator::InternalSample() {
  int locINext = inext + 1;
  int locINextp = inextp + 1;
  // Slot 0 is not part of the cycle: after 55 the index returns to 1.
  if (locINext >= 56) locINext = 1;
  if (locINextp >= 56) locINextp = 1;
  std::int32_t r = WrapSub(SeedArray[locINext], SeedArray[locINextp]);
  // Keeps the result below MBIG, so that Sample stays below 1.
  if (r == MBIG) --r;
  if (r < 0) r += MBIG;
  SeedArray[locINext] = r;
  inext = locINext;
  inextp = locINextp;
  return r;
}

double SubtractiveGenerator::Sample() {
  return InternalSample() * (1.0 / MBIG);
}

double SubtractiveGenerator::GetSampleForLargeRange() {
  std::int32_t result = InternalSample();
  bool negative = InternalSample() % 2 == 0;
  if (negative) result = -result;
  double d = result;
  d += std::numeric_limits<std::int32_t>::max() - 1;
  // After the shift d lies in 0 to 4294967292; dividing by 4294967293 keeps it below 1. The sign
  // costs a second sample.
  d /= 2.0 * std::numeric_limits<std::int32_t>::max() - 1;
  return d;
}

std::int32_t SubtractiveGenerator::Next(std::int32_t min, std::int32_t max) {
  if (min > max)
    throw std::out_of_range("Range: from (" + std::to_string(min) + ") is greater than to (" +
                            std::to_string(max) + ")");
  // Widened first, since max - min can exceed 32 bits. Next(-5, 5) with a sample of 0.37 truncates
  // 3.7 to 3, then adds -5 and gives -2.
  std::int64_t range = static_cast<std::int64_t>(max) - min;
  if (range <= MBIG) return static_cast<std::int32_t>(static_cast<std::int64_t>(Sample() * range) + min);
  return static_cast<std::int32_t>(static_cast<std::int64_t>(GetSampleForLargeRange() * range) + min);
}

SeedRandom::SeedRandom(std::optional<int> seed) : m_Random(seed ? *seed : Framework::Random::TickCount()) {}

float SeedRandom::Value() {
  return static_cast<float>(m_Random.Next(0, 2147483647)) * 4.656613e-10f;
}

int SeedRandom::Range(int from, int to) {
  return m_Random.Next(from, to);
}

float SeedRandom::Range(float from, float to) {
  float span = to - from;
  float scaled = span * Value();
  return scaled + from;
}

}  // namespace Ostrel::Game
