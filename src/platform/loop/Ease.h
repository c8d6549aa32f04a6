#pragma once
// Easing curves for tweens: progress t in [0, 1] to an eased value (0 at 0, 1 at 1).
//   Linear      t
//   InExpo      2^(10 (t - 1)), 0 at t = 0   (slow start, fast end)
//   OutExpo     1 - 2^(-10 t), 1 at t = 1    (fast start, slow end)
//   InOutExpo   InExpo over the first half, OutExpo over the second
//   OutQuad     t (2 - t)                    (the default: a gentle stop)

#include <cmath>

namespace Ostrel::Framework {

enum class Ease { Linear, InExpo, OutExpo, InOutExpo, OutQuad, Default = OutQuad };

inline float Evaluate(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InExpo:
      return std::exp2(10 * (t - 1));
    case Ease::OutExpo:
      return 1 - std::exp2(-10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? 0.5f * std::exp2(20 * t - 10) : 1 - 0.5f * std::exp2(-20 * t + 10);
    case Ease::OutQuad:
      return t * (2 - t);
  }
  return t;
}

}  // namespace Ostrel::Framework
