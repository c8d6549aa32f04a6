#pragma once
// A drop-down list: shows its chosen entry; a click opens the list of entries below it, each as
// tall as the drop-down itself. While the list is open it lies over everything: a press on an
// entry chooses it, a press anywhere else only closes the list.

#include <string>
#include <vector>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiRect.h"

namespace Ostrel::Framework {

class Dropdown final : public Selectable {
  OSTREL_KEYS(Dropdown, Selectable)

 public:
  std::vector<std::string> Options;

  int Value() const { return m_Value; }
  // Clamps to the entries; tells the listeners when the value changed.
  void SetValue(int value);
  void SetValueWithoutNotify(int value);
  const std::string& CaptionText() const;
  UiEvent<int>& OnValueChanged() { return m_OnValueChanged; }

  bool IsExpanded() const { return m_Expanded; }
  void Show();
  void Hide() { m_Expanded = false; }
  // The rectangle of entry i in the open list.
  UiRect ItemRect(int index) const;
  // The entry under a point of the open list, or -1.
  int ItemAt(Vector2 position) const;

  void OnPointerUp(const PointerEventData& data, bool releasedOver) override;

 protected:
  void OnDisable() override;

 private:
  void Set(int value, bool notify);

  int m_Value = 0;
  bool m_Expanded = false;
  UiEvent<int> m_OnValueChanged;
};

}  // namespace Ostrel::Framework
