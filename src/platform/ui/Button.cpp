/*
 * Clicks only if the press was active before Selectable handled the release, so wasPressed is read
 * first.
 */
#include "platform/ui/Button.h"

namespace Ostrel::Framework {

void Button::OnPointerUp(const PointerEventData& data, bool releasedOver) {
  bool wasPressed = IsPressed();
  Selectable::OnPointerUp(data, releasedOver);
  if (wasPressed && releasedOver && IsInteractable()) m_OnClick.Invoke();
}

}  // namespace Ostrel::Framework
