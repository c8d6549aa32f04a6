/*
 * Turns a value into padding that closes the mask in from the selected sides, based on the size
 * last recorded from the mask.
 */
#include "gui/RectMask2DController.h"

#include "platform/objects/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace Ostrel::Game {

using namespace Framework;

// SetValue works with this record, so after a resize call this and then SetValue again.
void RectMask2DController::UpdateMaskDimentions() {
  RectMask2D* mask = m_Mask.Get();
  auto* transform = mask ? RectTransform::Of(&mask->GetSceneObject()) : nullptr;
  if (!transform) return;
  UiRect rect = transform->GetRect();
  m_MaskDimesions = {rect.height, rect.width};
}

void RectMask2DController::SetValue(float value) {
  m_CurrentValue = value;
  RectMask2D* mask = m_Mask.Get();
  if (!mask) return;
  // At 0.25, a width of 200 gives 150 of padding.
  float horizontal = (1 - value) * m_MaskDimesions.y;
  float vertical = (1 - value) * m_MaskDimesions.x;
  mask->Padding = {m_MaskLeft ? horizontal : 0, m_MaskBottom ? vertical : 0, m_MaskRight ? horizontal : 0,
                   m_MaskTop ? vertical : 0};
}

}  // namespace Ostrel::Game
