#pragma once
// A half-line from an origin along a unit direction.

#include "platform/math/Math.h"

namespace Ostrel::Framework {

struct Ray {
  Vector3 origin;
  Vector3 direction{0, 0, 1};
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Ostrel::Framework
