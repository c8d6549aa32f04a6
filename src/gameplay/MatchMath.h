#pragma once
// The small arithmetic the match rules are written in.

#include <cmath>
#include <string>

namespace Ostrel::Game {

struct MatchMath {
  // a + (b - a) * t with t clamped to 0 … 1.
  static float Lerp(float a, float b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return a + (b - a) * t;
  }
  // The nearest integer, halves to the even one (2.5 → 2, 3.5 → 4, -0.5 → 0).
  static int Nearest(float x) { return int(std::nearbyint(x)); }
  // "12.35": two decimals, for log lines.
  static std::string TwoDecimals(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
  }
};

}  // namespace Ostrel::Game
