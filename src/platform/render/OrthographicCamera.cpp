/*
 * Picks the main camera from the shared list of enabled ones and converts between screen pixels
 * and world units. Cameras enter and leave that list in OnEnable and OnDisable, so a disabled one
 * cannot be chosen. The two conversions undo each other in the view plane and must change
 * together.
 */
#include "platform/render/OrthographicCamera.h"

#include "platform/objects/SceneObject.h"
#include "platform/render/ViewRegistry.h"

namespace Ostrel::Framework {

OrthographicCamera* OrthographicCamera::Main() {
  OrthographicCamera* best = nullptr;
  for (OrthographicCamera* camera : Detail::EnabledList<OrthographicCamera>())
    if (!best || camera->Depth > best->Depth) best = camera;
  return best;
}

void OrthographicCamera::OnEnable() {
  Detail::AddEnabled(this);
}

void OrthographicCamera::OnDisable() {
  Detail::RemoveEnabled(this);
}

Vector3 OrthographicCamera::ScreenToWorldPoint(Vector2 screen, Vector2 screenSize) const {
  const SceneObject& object = GetSceneObject();
  float halfHeight = OrthographicSize, halfWidth = OrthographicSize * Aspect;
  // -1 … 1 across the view, then scaled to world units and turned with the camera.
  float u = screenSize.x > 0 ? screen.x / screenSize.x * 2 - 1 : 0;
  float v = screenSize.y > 0 ? screen.y / screenSize.y * 2 - 1 : 0;
  // With size 5 and aspect 9/16, x = 270 on a screen 1080 wide gives u = -0.5, so 1.40625 units
  // left of the centre before turning.
  return object.Position().XY() + Mathf::Rotate({u * halfWidth, v * halfHeight}, object.Rotation());
}

Vector2 OrthographicCamera::WorldToScreenPoint(Vector3 world, Vector2 screenSize) const {
  const SceneObject& object = GetSceneObject();
  // Moves to the camera first, then turns back: the reverse order of ScreenToWorldPoint.
  Vector2 d = Mathf::Rotate((world - object.Position()).XY(), -object.Rotation());
  float halfHeight = OrthographicSize, halfWidth = OrthographicSize * Aspect;
  float u = halfWidth > 0 ? d.x / halfWidth : 0, v = halfHeight > 0 ? d.y / halfHeight : 0;
  return {(u + 1) / 2 * screenSize.x, (v + 1) / 2 * screenSize.y};
}

Bounds OrthographicCamera::ViewBounds() const {
  Vector3 p = GetSceneObject().Position();
  return {{p.x, p.y, 0}, {OrthographicSize * Aspect * 2, OrthographicSize * 2, 0}};
}

}  // namespace Ostrel::Framework
