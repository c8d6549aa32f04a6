#pragma once
// The platform's random source: one generator for the whole run, seeded once from the system. Match
// play, level generation without a seed and timelines' random modes draw from it, so a tool run given
// a seed (or a test that reseeds) repeats exactly.

#include <cstdint>

namespace Ostrel::Framework {

class Random {
 public:
  // An integer in [min, max); min when the range is empty.
  static int Range(int min, int max);
  // A float in [min, max], both ends included.
  static float Range(float min, float max);
  // Restarts the sequence from a known seed (tests and seeded tool runs; the game never reseeds).
  static void InitState(std::uint32_t seed);
  // Milliseconds of a steady clock, wrapping as a signed 32-bit count does.
  static int TickCount();
};

}  // namespace Ostrel::Framework
