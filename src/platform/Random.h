#pragma once
// The platform's unseeded random source: one generator for the whole run, seeded once from the
// system. Match play and tools that ask for no reproducibility draw from it; tests may reseed it.

#include <cstdint>

namespace Ostrel::Framework {

class Random {
 public:
  // An integer in [min, max); min when the range is empty.
  static int Range(int min, int max);
  // A float in [min, max], both ends included.
  static float Range(float min, float max);
  // Restarts the sequence from a known seed (tests only; the game never reseeds).
  static void InitState(std::uint32_t seed);
  // Milliseconds of a steady clock, wrapping as a signed 32-bit count does.
  static int TickCount();
};

}  // namespace Ostrel::Framework
