#pragma once
// A vector shape: a main colour and an optional gradient fill (linear between two points, or radial
// from an origin out to a radius, both in the shape's local space). Discs, lines, polygons and
// triangles derive from it.

#include <string>

#include "platform/assets/JsonFields.h"
#include "platform/render/Renderer.h"

namespace Ostrel::Framework {

enum class ShapeFillType { None = 0, Linear = 1, Radial = 2 };

// Enumerations in content read as their names ("Radial") or their numbers.
void ReadJson(const Json& j, ShapeFillType& out, const std::string& path);

struct ShapeFill {
  ShapeFillType Type = ShapeFillType::None;
  Color ColorStart, ColorEnd{0, 0, 0, 1};
  Vector3 LinearStart, LinearEnd{0, 1, 0};
  Vector3 RadialOrigin;
  float RadialRadius = 1;
  template <class V>
  void VisitFields(V& v) {
    v("Type", Type);
    v("ColorStart", ColorStart);
    v("ColorEnd", ColorEnd);
    v("LinearStart", LinearStart);
    v("LinearEnd", LinearEnd);
    v("RadialOrigin", RadialOrigin);
    v("RadialRadius", RadialRadius);
  }
};

class VectorShape : public Renderer {
  OSTREL_KEYS(VectorShape, Renderer)

 public:
  Framework::Color Color;
  ShapeFill Fill;

  Framework::Color GetColor() const override { return Color; }
  void SetColor(Framework::Color c) override { Color = c; }
  bool HasGradientFill() const { return Fill.Type != ShapeFillType::None; }

  template <class V>
  void VisitFields(V& v) {
    Renderer::VisitFields(v);
    v("Color", Color);
    v("Fill", Fill);
  }
};

}  // namespace Ostrel::Framework
