#pragma once
// The base of every control that takes pointer input (button, slider, drop-down, scroll view,
// input field). UiInput sends it the presses that land on its object or on graphics below it.

#include "platform/objects/Component.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UiEvent.h"

namespace Ostrel::Framework {

class Selectable : public Component {
  OSTREL_KEYS(Selectable, Component)

 public:
  bool Interactable = true;

  // Interactable, enabled, on an active object, and not locked by a canvas group above it.
  bool IsInteractable() const;
  // A press that began on this control is held.
  bool IsPressed() const { return m_Pressed; }
  // Raised when a press begins on this control (a click is raised when it ends).
  UiEvent<>& OnPress() { return m_OnPress; }

  // Pointer input, sent by UiInput.
  virtual void OnPointerDown(const PointerEventData& data);
  // releasedOver: the pointer went up over this control (a click, for a button).
  virtual void OnPointerUp(const PointerEventData& data, bool releasedOver);
  virtual void OnDrag(const PointerEventData&) {}
  // A control that does not handle drags passes a drag that began on it to the nearest one above.
  virtual bool HandlesDrag() const { return false; }
  // Keyboard focus moved elsewhere.
  virtual void OnDeselect() {}

 protected:
  void OnDisable() override { m_Pressed = false; }

 private:
  bool m_Pressed = false;
  UiEvent<> m_OnPress;
};

}  // namespace Ostrel::Framework
