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

void TrailRenderer::Update() {
  double now = Time::TimeSinceStart();
  auto expired =
      std::find_if(m_Points.begin(), m_Points.end(), [&](const Point& p) { return now - p.Time <= Time; });
  m_Points.erase(m_Points.begin(), expired);
  if (!Emitting) return;
  Vector3 position = GetSceneObject().Position();
  if (m_Points.empty() || (position - m_Points.back().Position).Magnitude() >= MinVertexDistance)
    m_Points.push_back({position, now});
}

}  // namespace Ostrel::Framework
