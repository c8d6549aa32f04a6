#pragma once
// Small numeric helpers of the timeline engine.

#include <utility>

namespace Ostrel::Framework {

class MathHelper {
 public:
  // Floating remainder of x / m with the sign of x, where a positive multiple of m (or a remainder
  // within 0.00001 of m) maps to m rather than 0: a pass that ends exactly on a step boundary reads
  // as the end of that step, not the start of the next. 0 when x or m is 0.
  static float Modulo(float x, float m);

  // Share of each of `split` steps spent moving (first) and the pause between steps (second).
  static std::pair<float, float> GetDistribution(int split, float percentDelay);

  static bool EqualsInTolerance(float a, float b, float tolerance) {
    float d = a - b;
    return (d < 0 ? -d : d) <= tolerance;
  }
};

}  // namespace Ostrel::Framework
