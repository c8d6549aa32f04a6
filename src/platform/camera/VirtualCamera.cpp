/*
 * Computes a view from the framing group, the follow target or the camera's own object, in that
 * order, and keeps the list of enabled cameras.
 */
#include "platform/camera/VirtualCamera.h"

#include <algorithm>

namespace Ostrel::Framework {

CameraState VirtualCamera::ComputeState(float aspect) const {
  CameraState state;
  state.Roll = Roll;
  state.OrthographicSize = OrthographicSize;
  Bounds box;
  if (UseGroupComposer && FramingGroup && FramingGroup->BoundingBox(Roll, box)) {
    float fill = std::max(GroupFramingSize, 0.01f);
    // With aspect 0.5, a box 18 wide and 8 high needs a half height of 18, from its width; a fill
    // of 0.8 makes that 22.5.
    float halfHeight = std::max(box.size.y * 0.5f, box.size.x * 0.5f / std::max(aspect, 0.01f));
    state.OrthographicSize = std::max(halfHeight / fill, MinimumOrthographicSize);
    // ScreenY above the middle puts the group higher on screen: the camera sits below its centre.
    Vector2 centre = box.center.XY();
    centre.y -= (0.5f - ScreenY) * 2 * state.OrthographicSize;
    // The box and the ScreenY shift are in the rolled axes, so the centre is turned back to world
    // axes last.
    state.Position = Mathf::Rotate(centre, Roll);
    return state;
  }
  if (SceneObject* follow = Follow.Get()) {
    auto* group = follow->GetComponent<CameraTargetGroup>();
    Bounds followBox;
    if (group && group->BoundingBox(0, followBox))
      state.Position = followBox.center.XY();
    else
      state.Position = follow->Position().XY();
    return state;
  }
  state.Position = GetSceneObject().Position().XY();
  return state;
}

void VirtualCamera::OnEnable() {
  s_Enabled.push_back(this);
}

void VirtualCamera::OnDisable() {
  s_Enabled.erase(std::remove(s_Enabled.begin(), s_Enabled.end(), this), s_Enabled.end());
}

}  // namespace Ostrel::Framework
