/*
 * Records the object's path as timed points, oldest first. Update advances m_Oldest past expired
 * points without erasing them; DropExpired erases them together, when a reader calls Points or the
 * array is full.
 */
#include "platform/render/TrailRenderer.h"

#include <algorithm>

#include "platform/loop/Time.h"
#include "platform/objects/SceneObject.h"

namespace Ostrel::Framework {

void TrailRenderer::SetColor(Framework::Color c) {
  StartColor = {c.r, c.g, c.b, StartColor.a};
  EndColor = {c.r, c.g, c.b, EndColor.a};
}

void TrailRenderer::Awake() {
  m_Points.reserve(64);  // a trail of a few dozen points never allocates while it runs
}

const std::vector<TrailRenderer::Point>& TrailRenderer::Points() const {
  DropExpired();
  return m_Points;
}

void TrailRenderer::DropExpired() const {
  if (m_Oldest == 0) return;
  m_Points.erase(m_Points.begin(), m_Points.begin() + std::ptrdiff_t(m_Oldest));
  m_Oldest = 0;
}

void TrailRenderer::Update() {
  double now = Time::TimeSinceStart();
  while (m_Oldest < m_Points.size() && !(now - m_Points[m_Oldest].Time <= Time)) ++m_Oldest;
  // Expiry runs before this return, so a trail that stops emitting still fades out.
  if (!Emitting) return;
  Vector3 position = GetSceneObject().Position();
  // With no live point left, a new one is added at any distance; testing this first also keeps
  // back() off an empty array.
  if (m_Oldest == m_Points.size() || (position - m_Points.back().Position).Magnitude() >= MinVertexDistance) {
    if (m_Points.size() == m_Points.capacity()) DropExpired();  // room without allocating
    m_Points.push_back({position, now});
  }
}

}  // namespace Ostrel::Framework
