#pragma once
// A plane given by its unit normal and a point on it; the graph plane is z = 0 with normal (0, 0, 1).

#include <cmath>

#include "platform/math/Math.h"
#include "platform/math/Ray.h"

namespace Ostrel::Framework {

struct Plane {
  Vector3 normal{0, 0, 1};
  Vector3 point;

  // Where the ray meets the plane: true with `enter` the distance along the ray when it meets it
  // ahead of its origin; false when the ray runs parallel to the plane (enter = 0) or points away
  // from it (enter is then the negative distance behind the origin).
  bool Raycast(const Ray& ray, float& enter) const {
    float facing = Dot(normal, ray.direction);
    if (std::fabs(facing) < 1e-6f) {
      enter = 0;
      return false;
    }
    enter = Dot(normal, point - ray.origin) / facing;
    return enter > 0;
  }

 private:
  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
};

}  // namespace Ostrel::Framework
