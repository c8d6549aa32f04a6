#pragma once
// A picture in the world: Sprite names a picture asset (empty: a plain quad), tinted by Color, Size
// world units wide and high, blended normally or added to what is behind it (glows).

#include <string>

#include "platform/render/Renderer.h"

namespace Ostrel::Framework {

class SpriteRenderer : public Renderer {
  OSTREL_KEYS(SpriteRenderer, Renderer)

 public:
  std::string Sprite;
  Framework::Color Color;
  Vector2 Size{1, 1};
  bool Additive = false;
  bool FlipX = false, FlipY = false;

  Framework::Color GetColor() const override { return Color; }
  void SetColor(Framework::Color c) override { Color = c; }

  template <class V>
  void VisitFields(V& v) {
    Renderer::VisitFields(v);
    v("Sprite", Sprite);
    v("Color", Color);
    v("Size", Size);
    v("Additive", Additive);
    v("FlipX", FlipX);
    v("FlipY", FlipY);
  }
};

}  // namespace Ostrel::Framework
