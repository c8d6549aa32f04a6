#pragma once
// Counters kept in the profile: one more, but never past the largest int, where ++ would be
// undefined and a stored counter would turn negative.

#include <limits>

namespace Ostrel::Framework {

constexpr int SaturatingIncrement(int value) {
  return value == std::numeric_limits<int>::max() ? value : value + 1;
}

}  // namespace Ostrel::Framework
