#pragma once
// A fading trail behind a moving object: while Emitting, the object's world position is recorded
// each frame it has moved at least MinVertexDistance, and points older than Time seconds (scaled
// time) drop off. Width runs from StartWidth (newest) to EndWidth (oldest), times WidthMultiplier;
// colour from StartColor to EndColor.

#include <cstddef>
#include <vector>

#include "platform/render/Renderer.h"

namespace Ostrel::Framework {

class TrailRenderer : public Renderer {
  OSTREL_KEYS(TrailRenderer, Renderer)

 public:
  struct Point {
    Vector3 Position;
    double Time = 0;
  };

  float Time = 0.5f;
  float StartWidth = 0.1f, EndWidth = 0;
  float WidthMultiplier = 1;
  Framework::Color StartColor, EndColor{1, 1, 1, 0};
  float MinVertexDistance = 0.05f;
  bool Emitting = true;

  // Oldest first.
  const std::vector<Point>& Points() const;
  // Forgets the trail (a pooled packet that jumps back to its start).
  void Clear() {
    m_Points.clear();
    m_Oldest = 0;
  }

  // Dyes both ends, keeping their transparency.
  Framework::Color GetColor() const override { return StartColor; }
  void SetColor(Framework::Color c) override;

  template <class V>
  void VisitFields(V& v) {
    Renderer::VisitFields(v);
    v("Time", Time);
    v("StartWidth", StartWidth);
    v("EndWidth", EndWidth);
    v("WidthMultiplier", WidthMultiplier);
    v("StartColor", StartColor);
    v("EndColor", EndColor);
    v("MinVertexDistance", MinVertexDistance);
    v("Emitting", Emitting);
  }

 protected:
  void Awake() override;
  void Update() override;

 private:
  // Points before m_Oldest have expired. Moving the others to the front waits until the trail is
  // read (drawn) or its buffer is full, so a frame's expiry is one step of an index.
  mutable std::vector<Point> m_Points;
  mutable std::size_t m_Oldest = 0;
  void DropExpired() const;
};

}  // namespace Ostrel::Framework
