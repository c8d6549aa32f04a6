#pragma once
// The uniform draw in [0, 1] that timelines use for random start phases and first delays. It is the
// unseeded random source; tests swap in a fixed sequence of draws.

namespace Ostrel::Framework {

class TimelineRandom {
 public:
  using Source = float (*)();

  static float Value();
  // Replaces the source; nullptr restores the unseeded one. Returns the previous source.
  static Source SetSource(Source source);
};

}  // namespace Ostrel::Framework
