/*
 * Holds the members and works out the box that frames them. BoundingBox goes over them twice:
 * first for the weighted centre, then to pull each circle towards it and grow the box. Members
 * whose object is gone or whose weight is not positive stay listed but are skipped.
 */
#include "platform/camera/CameraTargetGroup.h"

#include <algorithm>

namespace Ostrel::Framework {

void CameraTargetGroup::AddMember(SceneObject* object, float weight, float radius) {
  m_Targets.push_back({object, weight, radius});
}

bool CameraTargetGroup::RemoveMember(const SceneObject* object) {
  for (std::size_t i = 0; i < m_Targets.size(); ++i)
    if (m_Targets[i].Object.Is(object)) {
      RemoveMemberAt(i);
      return true;
    }
  return false;
}

void CameraTargetGroup::RemoveMemberAt(std::size_t index) {
  if (index < m_Targets.size()) m_Targets.erase(m_Targets.begin() + std::ptrdiff_t(index));
}

bool CameraTargetGroup::IsEmpty() const {
  return std::none_of(m_Targets.begin(), m_Targets.end(),
                      [](const CameraTarget& t) { return t.Object && t.Weight > 0; });
}

bool CameraTargetGroup::BoundingBox(float rollDegrees, Bounds& out) const {
  Vector2 sum;
  float weights = 0;
  for (const CameraTarget& t : m_Targets) {
    if (!t.Object || t.Weight <= 0) continue;
    sum += Mathf::Rotate(t.Object->Position().XY(), -rollDegrees) * t.Weight;
    weights += t.Weight;
  }
  if (weights <= 0) return false;
  Vector2 centre = sum / weights;
  bool first = true;
  for (const CameraTarget& t : m_Targets) {
    if (!t.Object || t.Weight <= 0) continue;
    // Weights above 1 draw the centre but do not enlarge a circle. At weight 0.5, a member 10 from
    // the centre with radius 2 counts as 5 away with radius 1.
    float w = std::min(t.Weight, 1.f);
    Vector2 p = Mathf::Rotate(t.Object->Position().XY(), -rollDegrees);
    p = centre + (p - centre) * w;
    float r = t.Radius * w;
    Vector3 lo{p.x - r, p.y - r}, hi{p.x + r, p.y + r};
    // The first circle replaces whatever `out` held.
    if (first) {
      out = Bounds{(lo + hi) * 0.5f, hi - lo};
      first = false;
    } else {
      out.Encapsulate(lo);
      out.Encapsulate(hi);
    }
  }
  return true;
}

}  // namespace Ostrel::Framework
