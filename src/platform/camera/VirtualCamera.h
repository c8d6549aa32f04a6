#pragma once
// A camera the brain can switch to. It does not render: it computes where a camera would look and
// the brain (CameraBrain) blends the live one into the real camera.
//
// With a framing group that holds someone, the group composer fits the group's box (in the camera's
// rolled axes) into GroupFramingSize of the view (the larger of height and width over aspect) and
// places the box's centre at ScreenY of the view height, measured from the top. Without one the
// camera sits on its Follow target (the centre of a followed target group), else on its own object,
// with OrthographicSize.

#include <vector>

#include "platform/camera/CameraState.h"
#include "platform/camera/CameraTargetGroup.h"
#include "platform/objects/Component.h"
#include "platform/objects/ObjectRef.h"

namespace Ostrel::Framework {

class VirtualCamera : public Component {
  OSTREL_KEYS(VirtualCamera, Component)

 public:
  int Priority = 10;
  ObjectRef<SceneObject> Follow;
  ObjectRef<CameraTargetGroup> FramingGroup;
  float OrthographicSize = 5;
  float Roll = 0;
  bool UseGroupComposer = true;
  float GroupFramingSize = 0.8f;
  float ScreenY = 0.5f;
  float MinimumOrthographicSize = 1;

  void SetPriority(int priority) { Priority = priority; }
  void SetFollow(SceneObject* target) { Follow = target; }
  void SetRoll(float degrees) { Roll = degrees; }

  // The state for a view `aspect` wide per unit of height.
  CameraState ComputeState(float aspect) const;

  // Enabled virtual cameras, in the order they were enabled.
  static const std::vector<VirtualCamera*>& Enabled() { return s_Enabled; }

  template <class V>
  void VisitFields(V& v) {
    v("Priority", Priority);
    v("OrthographicSize", OrthographicSize);
    v("Roll", Roll);
    v("UseGroupComposer", UseGroupComposer);
    v("GroupFramingSize", GroupFramingSize);
    v("ScreenY", ScreenY);
    v("MinimumOrthographicSize", MinimumOrthographicSize);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static inline std::vector<VirtualCamera*> s_Enabled;
};

}  // namespace Ostrel::Framework
