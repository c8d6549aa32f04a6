#pragma once
// The local date and time, for what the game measures in calendar time (how long a screen stayed
// on top, when a reminder fires). Tests set a source they move by hand.

#include <chrono>
#include <functional>

namespace Ostrel::Framework {

class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static TimePoint Now() { return s_Source ? s_Source() : std::chrono::system_clock::now(); }
  // Replaces the source; empty restores the system clock. Main thread only.
  static void SetSource(std::function<TimePoint()> source) { s_Source = std::move(source); }

 private:
  static inline std::function<TimePoint()> s_Source;
};

}  // namespace Ostrel::Framework
