#pragma once
// The platform's random sources. Three streams, each seeded once from the system:
//   - the match stream (Range): only what decides a match draws from it (the opponents), and a match
//     restarts it from a seed of its own (InitMatch), so a recorded match replays from that seed;
//   - the looks stream (LooksRange): what only draws (background lines, the camera, timelines, the
//     packets' roll), which the window runs and a headless run may not;
//   - the seed stream (NewSeed): the seeds new matches start from.
// InitState fixes all three from one seed, so a tool run given a seed (or a test that reseeds)
// repeats exactly.

#include <cstdint>

namespace Ostrel::Framework {

class Random {
 public:
  // An integer in [min, max) from the match stream; min when the range is empty.
  static int Range(int min, int max);
  // A float in [min, max] from the match stream, both ends included.
  static float Range(float min, float max);
  // The same two from the looks stream.
  static int LooksRange(int min, int max);
  static float LooksRange(float min, float max);
  // Restarts every stream from one known seed (tests and seeded tool runs; the game never reseeds).
  static void InitState(std::uint32_t seed);
  // Restarts the match stream alone, at the start of a match.
  static void InitMatch(std::uint32_t seed);
  // A seed for the next match: unpredictable unless InitState fixed the streams.
  static std::uint32_t NewSeed();
  // Milliseconds of a steady clock, wrapping as a signed 32-bit count does.
  static int TickCount();
};

}  // namespace Ostrel::Framework
