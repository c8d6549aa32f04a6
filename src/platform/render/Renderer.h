#pragma once
// Base of everything drawn in the world. Renderers only hold data: the game sets them, a backend
// draws them (headless, they are inspected). Draw order: SortingLayer, then SortingOrder, then the
// hierarchy (DrawOrder.h).

#include "platform/math/Math.h"
#include "platform/objects/Component.h"

namespace Ostrel::Framework {

class Renderer : public Component {
  OSTREL_KEYS(Renderer, Component)

 public:
  int SortingLayer = 0;
  int SortingOrder = 0;

  // The main colour of the renderer (tints, dyeing, colour animation tracks).
  virtual Color GetColor() const { return Color(); }
  virtual void SetColor(Color) {}

  template <class V>
  void VisitFields(V& v) {
    v("SortingLayer", SortingLayer);
    v("SortingOrder", SortingOrder);
  }
};

}  // namespace Ostrel::Framework
