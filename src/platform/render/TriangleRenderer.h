#pragma once
// A triangle through three local points: one colour (Color), or one colour per corner blended across
// the face when PerCornerColors (ColorA, ColorB, ColorC).

#include "platform/render/VectorShape.h"

namespace Ostrel::Framework {

class TriangleRenderer : public VectorShape {
  OSTREL_KEYS(TriangleRenderer, VectorShape)

 public:
  Vector3 A{0, 1, 0}, B{-0.866f, -0.5f, 0}, C{0.866f, -0.5f, 0};
  bool PerCornerColors = false;
  Framework::Color ColorA, ColorB, ColorC;

  template <class V>
  void VisitFields(V& v) {
    VectorShape::VisitFields(v);
    v("A", A);
    v("B", B);
    v("C", C);
    v("PerCornerColors", PerCornerColors);
    v("ColorA", ColorA);
    v("ColorB", ColorB);
    v("ColorC", ColorC);
  }
};

}  // namespace Ostrel::Framework
