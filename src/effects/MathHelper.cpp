/*
 * Computes the step arithmetic for timelines cut into equal parts.
 */
#include "effects/MathHelper.h"

#include <cmath>

namespace Ostrel::Framework {

float MathHelper::Modulo(float x, float m) {
  if (x == 0 || m == 0) return 0;
  float r = std::fmod(x, m);
  if (r + 0.00001f >= m || r == 0) return m;
  return r;
}

std::pair<float, float> MathHelper::GetDistribution(int split, float percentDelay) {
  if (split < 2) return {1.f, 0.f};
  // Pauses lie only between steps: 4 steps with 0.25 delay give 0.1875 moving and about 0.083
  // pausing.
  return {(1 - percentDelay) / split, percentDelay / (split - 1)};
}

}  // namespace Ostrel::Framework
