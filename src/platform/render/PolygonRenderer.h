#pragma once
// A regular polygon: Sides corners on a circle of Radius, turned by Angle (radians); filled, or only
// its border Thickness wide when Hollow.

#include "platform/render/VectorShape.h"

namespace Ostrel::Framework {

class PolygonRenderer : public VectorShape {
  OSTREL_KEYS(PolygonRenderer, VectorShape)

 public:
  int Sides = 6;
  float Radius = 1;
  float Angle = 0;
  bool Hollow = false;
  float Thickness = 0.1f;

  // The corner i in local space (i from 0 to Sides - 1, counter-clockwise from Angle).
  Vector3 Corner(int i) const;

  template <class V>
  void VisitFields(V& v) {
    VectorShape::VisitFields(v);
    v("Sides", Sides);
    v("Radius", Radius);
    v("Angle", Angle);
    v("Hollow", Hollow);
    v("Thickness", Thickness);
  }
};

}  // namespace Ostrel::Framework
