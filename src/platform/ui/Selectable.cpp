/*
 * Tracks whether a press is held and combines the conditions for accepting input.
 */
#include "platform/ui/Selectable.h"

#include "platform/objects/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

namespace Ostrel::Framework {

bool Selectable::IsInteractable() const {
  return Interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(&GetSceneObject());
}

void Selectable::OnPointerDown(const PointerEventData&) {
  // Set even on a locked control, so overrides check IsInteractable themselves.
  m_Pressed = true;
  m_OnPress.Invoke();
}

void Selectable::OnPointerUp(const PointerEventData&, bool) {
  m_Pressed = false;
}

}  // namespace Ostrel::Framework
