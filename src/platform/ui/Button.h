#pragma once
// A push button: a press that goes up over the button clicks it (when it is interactable).

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace Ostrel::Framework {

class Button final : public Selectable {
  OSTREL_KEYS(Button, Selectable)

 public:
  UiEvent<>& OnClick() { return m_OnClick; }
  void OnPointerUp(const PointerEventData& data, bool releasedOver) override;

 private:
  UiEvent<> m_OnClick;
};

}  // namespace Ostrel::Framework
