#pragma once
// A weighted set of circles for a virtual camera to keep in view: each member is a scene object's
// position with a radius and a weight. A weight below 1 pulls the member towards the group's
// weighted centre and shrinks its radius by the same factor, so a half-weighted member is only
// half framed; weight 0 leaves it out.

#include <vector>

#include "platform/math/Math.h"
#include "platform/objects/Component.h"
#include "platform/objects/ObjectRef.h"
#include "platform/objects/SceneObject.h"

namespace Ostrel::Framework {

struct CameraTarget {
  ObjectRef<SceneObject> Object;
  float Weight = 1;
  float Radius = 0;
};

class CameraTargetGroup : public Component {
  OSTREL_KEYS(CameraTargetGroup, Component)

 public:
  void AddMember(SceneObject* object, float weight, float radius);
  // Removes the first member on `object`; false when there is none.
  bool RemoveMember(const SceneObject* object);
  void RemoveMemberAt(std::size_t index);
  const std::vector<CameraTarget>& Members() const { return m_Targets; }
  // True without a live member of positive weight (nothing to frame).
  bool IsEmpty() const;

  // The box around every weighted member's circle, in a frame turned by `rollDegrees` (the camera's
  // own axes); false when the group is empty.
  bool BoundingBox(float rollDegrees, Bounds& out) const;

 private:
  std::vector<CameraTarget> m_Targets;
};

}  // namespace Ostrel::Framework
