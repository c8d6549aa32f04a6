#pragma once
// A straight line between two local points with a thickness, one colour or a start-to-end blend
// (ColorEnd when TwoColors), and optional dashes: DashSize long, DashSpacing apart, moved towards End
// by DashOffset (a fraction of one dash period; animated lines grow it). DashChevron > 0 bends every
// dash into an arrow head pointing at End (its sides trail back DashChevron times their distance from
// the middle), so a still picture shows which way the line runs.

#include "platform/render/VectorShape.h"

namespace Ostrel::Framework {

class LineRenderer : public VectorShape {
  OSTREL_KEYS(LineRenderer, VectorShape)

 public:
  Vector3 Start, End{1, 0, 0};
  float Thickness = 0.1f;
  bool TwoColors = false;
  Framework::Color ColorEnd;
  bool Dashed = false;
  float DashSize = 1;
  float DashSpacing = 1;
  float DashOffset = 0;
  float DashChevron = 0;

  float Length() const { return (End - Start).Magnitude(); }

  template <class V>
  void VisitFields(V& v) {
    VectorShape::VisitFields(v);
    v("Start", Start);
    v("End", End);
    v("Thickness", Thickness);
    v("TwoColors", TwoColors);
    v("ColorEnd", ColorEnd);
    v("Dashed", Dashed);
    v("DashSize", DashSize);
    v("DashSpacing", DashSpacing);
    v("DashOffset", DashOffset);
    v("DashChevron", DashChevron);
  }
};

}  // namespace Ostrel::Framework
