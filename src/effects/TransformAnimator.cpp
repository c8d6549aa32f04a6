/*
 * Writes a timeline value onto the animator's own object: one class sets its local position,
 * rotation and scale, the other the colour of its Renderer. The transform is computed from the
 * stored end values and not from the current pose, so repeated calls don't drift.
 */
#include "effects/TransformAnimator.h"

#include "platform/objects/SceneObject.h"
#include "platform/render/Renderer.h"

namespace Ostrel::Framework {

namespace {
// t is not clamped, so a value past 1 overshoots: from 1 to 3 at t = 1.5 gives 1 + 2 * 1.5 = 4.
Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
  return a + (b - a) * t;
}
}  // namespace

void TransformAnimator::UpdateProgress(float t, bool) {
  SceneObject& object = GetSceneObject();
  if (AnimatePosition) object.SetLocalPosition(LerpUnclamped(PositionFrom, PositionTo, t));
  if (AnimateRotation) object.SetLocalRotation(RotationFrom + (RotationTo - RotationFrom) * t);
  if (AnimateScale) object.SetLocalScale(LerpUnclamped(ScaleFrom, ScaleTo, t));
}

void ColorAnimator::UpdateProgress(float t, bool) {
  auto* renderer = GetSceneObject().GetComponent<Renderer>();
  if (!renderer) return;
  Color c = Color::Lerp(From, To, t);
  // Red, green and blue are read back from the renderer, so a tint set elsewhere survives and only
  // the alpha pulses.
  if (AlphaOnly) {
    Color current = renderer->GetColor();
    current.a = c.a;
    c = current;
  }
  renderer->SetColor(c);
}

}  // namespace Ostrel::Framework
