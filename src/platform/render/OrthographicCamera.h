#pragma once
// The world camera: it looks down the view axis from its object's position, turned by the object's
// rotation; OrthographicSize is half the height of the view in world units and Aspect the view's
// width over its height. Main is the enabled camera with the highest Depth (the earliest enabled on
// a tie).

#include "platform/math/Math.h"
#include "platform/objects/Component.h"

namespace Ostrel::Framework {

class OrthographicCamera : public Component {
  OSTREL_KEYS(OrthographicCamera, Component)

 public:
  float OrthographicSize = 5;
  float Aspect = 9.f / 16.f;
  int Depth = 0;
  Color BackgroundColor{0, 0, 0, 1};

  static OrthographicCamera* Main();

  // Screen points are pixels from the bottom-left corner of a screen `screenSize` pixels large.
  Vector3 ScreenToWorldPoint(Vector2 screen, Vector2 screenSize) const;
  Vector2 WorldToScreenPoint(Vector3 world, Vector2 screenSize) const;
  // The world rectangle in view (before rotation).
  Bounds ViewBounds() const;

  template <class V>
  void VisitFields(V& v) {
    v("OrthographicSize", OrthographicSize);
    v("Aspect", Aspect);
    v("Depth", Depth);
    v("BackgroundColor", BackgroundColor);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Ostrel::Framework
