#pragma once
// A disc, ring, pie or arc. Angles are in radians, counter-clockwise from +x; a full turn is the
// default. Thickness is the ring's width (rings and arcs). Colour modes: one colour, inner to outer
// (ColorInner, ColorOuter), or along the angle (ColorStart, ColorEnd).

#include "platform/render/VectorShape.h"

namespace Ostrel::Framework {

enum class DiscType { Disc = 0, Pie = 1, Ring = 2, Arc = 3 };
enum class DiscColorMode { Single = 0, Radial = 1, Angular = 2 };
void ReadJson(const Json& j, DiscType& out, const std::string& path);
void ReadJson(const Json& j, DiscColorMode& out, const std::string& path);

class DiscRenderer : public VectorShape {
  OSTREL_KEYS(DiscRenderer, VectorShape)

 public:
  DiscType Type = DiscType::Disc;
  float Radius = 1;
  float Thickness = 0.5f;
  float AngleRadStart = 0;
  float AngleRadEnd = 2 * Mathf::PI;
  DiscColorMode ColorMode = DiscColorMode::Single;
  Framework::Color ColorInner, ColorOuter, ColorStart, ColorEnd;

  // A disc coloured per ring or per angle has two colours of its own besides Color.
  bool HasTwoColors() const { return ColorMode != DiscColorMode::Single; }

  template <class V>
  void VisitFields(V& v) {
    VectorShape::VisitFields(v);
    v("Type", Type);
    v("Radius", Radius);
    v("Thickness", Thickness);
    v("AngleRadStart", AngleRadStart);
    v("AngleRadEnd", AngleRadEnd);
    v("ColorMode", ColorMode);
    v("ColorInner", ColorInner);
    v("ColorOuter", ColorOuter);
    v("ColorStart", ColorStart);
    v("ColorEnd", ColorEnd);
  }
};

}  // namespace Ostrel::Framework
