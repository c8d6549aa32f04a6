#pragma once
// A vertical scroll view: Content moves inside Viewport (its own rectangle when none is set).
// VerticalNormalizedPosition is 1 with the content's top at the viewport's top and 0 with its
// bottom at the viewport's bottom. Dragging moves the content with the pointer, within those ends;
// a drag that begins on a button inside scrolls instead of clicking it.

#include "platform/objects/ObjectRef.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace Ostrel::Framework {

class ScrollRect final : public Selectable {
  OSTREL_KEYS(ScrollRect, Selectable)

 public:
  ObjectRef<RectTransform> Content;
  ObjectRef<RectTransform> Viewport;

  float VerticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float position);
  // Receives the new vertical position.
  UiEvent<float>& OnValueChanged() { return m_OnValueChanged; }

  void OnDrag(const PointerEventData& data) override;
  bool HandlesDrag() const override { return true; }

 private:
  UiRect ViewRect() const;
  float ScrollableHeight() const;

  UiEvent<float> m_OnValueChanged;
};

}  // namespace Ostrel::Framework
