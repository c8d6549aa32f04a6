/*
 * Keeps the chosen index into Options and opens the item list through UiInput when a press is
 * released over the control. ItemRect places the items and ItemAt searches those same rectangles,
 * so the two agree.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/objects/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInput.h"

namespace Ostrel::Framework {

void Dropdown::Set(int value, bool notify) {
  // With three options, 7 becomes 2. Empty options are handled apart because std::clamp needs a
  // lower bound not above the upper.
  int clamped = Options.empty() ? 0 : std::clamp(value, 0, int(Options.size()) - 1);
  if (clamped == m_Value) return;
  m_Value = clamped;
  if (notify) m_OnValueChanged.Invoke(m_Value);
}

void Dropdown::SetValue(int value) {
  Set(value, true);
}

void Dropdown::SetValueWithoutNotify(int value) {
  Set(value, false);
}

const std::string& Dropdown::CaptionText() const {
  static const std::string empty;
  return Options.empty() ? empty : Options[std::size_t(m_Value)];
}

void Dropdown::Show() {
  if (!IsInteractable() || Options.empty()) return;
  m_Expanded = true;
  UiInput::OpenList(this);
}

UiRect Dropdown::ItemRect(int index) const {
  auto* transform = RectTransform::Of(&GetSceneObject());
  UiRect rect = transform ? transform->GetRect() : UiRect{};
  // With y up, the items stack downwards: for a control at y 500 with height 40, item 0 is at 460
  // and item 1 at 420.
  return {rect.x, rect.y - rect.height * float(index + 1), rect.width, rect.height};
}

int Dropdown::ItemAt(Vector2 position) const {
  for (int i = 0; i < int(Options.size()); ++i)
    if (ItemRect(i).Contains(position)) return i;
  return -1;
}

void Dropdown::OnPointerUp(const PointerEventData& data, bool releasedOver) {
  bool wasPressed = IsPressed();
  Selectable::OnPointerUp(data, releasedOver);
  // Show itself checks that the control is interactable and has options.
  if (wasPressed && releasedOver) Show();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  m_Expanded = false;
}

}  // namespace Ostrel::Framework
