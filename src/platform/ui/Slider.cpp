/*
 * Maps a pointer position to a value within the bounds. Pointer input becomes a fraction of the
 * width, then a value, and like every other change it ends in Set, which constrains, stores and
 * optionally notifies.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/objects/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace Ostrel::Framework {

float Slider::Constrain(float value) const {
  // Sorted because std::clamp needs its low bound first, while MinValue may exceed MaxValue.
  float lo = std::min(m_MinValue, m_MaxValue), hi = std::max(m_MinValue, m_MaxValue);
  value = std::clamp(value, lo, hi);
  return m_WholeNumbers ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
  float constrained = Constrain(value);
  // Compared after constraining, so dragging past an end raises no further events.
  if (constrained == m_Value) return;
  m_Value = constrained;
  if (notify) m_OnValueChanged.Invoke(m_Value);
}

void Slider::SetValue(float value) {
  Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
  Set(value, false);
}

void Slider::SetMinValue(float v) {
  m_MinValue = v;
  // Fits the present value to the new bound and notifies if it had to move.
  Set(m_Value, true);
}

void Slider::SetMaxValue(float v) {
  m_MaxValue = v;
  Set(m_Value, true);
}

void Slider::SetWholeNumbers(bool whole) {
  m_WholeNumbers = whole;
  Set(m_Value, true);
}

float Slider::NormalizedValue() const {
  return Mathf::InverseLerp(m_MinValue, m_MaxValue, m_Value);
}

void Slider::SetNormalizedValue(float t) {
  SetValue(m_MinValue + (m_MaxValue - m_MinValue) * Mathf::Clamp01(t));
}

void Slider::SetFromPointer(Vector2 position) {
  auto* transform = RectTransform::Of(&GetSceneObject());
  if (!transform) return;
  UiRect rect = transform->GetRect();
  if (rect.width <= 0) return;
  // On a rectangle at x 100, 200 wide, a pointer at 150 gives 0.25; from 0 to 10 that is 2.5, or 3
  // with whole numbers.
  SetNormalizedValue((position.x - rect.x) / rect.width);
}

void Slider::OnPointerDown(const PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (IsInteractable()) SetFromPointer(data.Position);
}

void Slider::OnDrag(const PointerEventData& data) {
  if (IsPressed() && IsInteractable()) SetFromPointer(data.Position);
}

}  // namespace Ostrel::Framework
