#include "platform/render/PolygonRenderer.h"

#include <algorithm>
#include <cmath>

namespace Ostrel::Framework {

Vector3 PolygonRenderer::Corner(int i) const {
  int sides = std::max(Sides, 3);  // fewer corners make no polygon; drawn as a triangle
  float a = Angle + 2 * Mathf::PI * float(i) / float(sides);
  return {std::cos(a) * Radius, std::sin(a) * Radius, 0};
}

}  // namespace Ostrel::Framework
