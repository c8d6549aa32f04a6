#pragma once
// A horizontal slider from MinValue (left) to MaxValue (right). Pressing or dragging sets the value
// from the pointer's position along the slider's rectangle.

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace Ostrel::Framework {

class Slider final : public Selectable {
  OSTREL_KEYS(Slider, Selectable)

 public:
  float MinValue() const { return m_MinValue; }
  float MaxValue() const { return m_MaxValue; }
  bool WholeNumbers() const { return m_WholeNumbers; }
  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetWholeNumbers(bool whole);

  float Value() const { return m_Value; }
  // Clamps (and rounds, with whole numbers); tells the listeners when the value changed.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // 0 at MinValue, 1 at MaxValue.
  float NormalizedValue() const;
  void SetNormalizedValue(float t);

  // Receives the new value.
  UiEvent<float>& OnValueChanged() { return m_OnValueChanged; }

  void OnPointerDown(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  bool HandlesDrag() const override { return true; }

 private:
  float Constrain(float value) const;
  void Set(float value, bool notify);
  void SetFromPointer(Vector2 position);

  float m_MinValue = 0;
  float m_MaxValue = 1;
  bool m_WholeNumbers = false;
  float m_Value = 0;
  UiEvent<float> m_OnValueChanged;
};

}  // namespace Ostrel::Framework
