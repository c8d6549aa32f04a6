#pragma once
// A one-line text input. A click focuses it; typed text (UiInput::TypeText) goes to the focused
// field; submitting or pressing elsewhere ends the edit.

#include <string>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace Ostrel::Framework {

class InputField final : public Selectable {
  OSTREL_KEYS(InputField, Selectable)

 public:
  // 0: no limit. Counted in bytes of UTF-8 text, whole characters kept.
  int CharacterLimit = 0;

  const std::string& GetText() const { return m_Text; }
  // Sets the text (cut to the limit) and tells the listeners when it changed.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  bool IsFocused() const { return m_Focused; }

  UiEvent<const std::string&>& OnValueChanged() { return m_OnValueChanged; }
  UiEvent<const std::string&>& OnEndEdit() { return m_OnEndEdit; }

  // Keyboard input while focused.
  void Append(std::string_view text);
  void Backspace();
  void Submit();

  void OnPointerUp(const PointerEventData& data, bool releasedOver) override;
  void OnDeselect() override;

 protected:
  void OnDisable() override;

 private:
  friend class UiInput;
  std::string Limit(std::string text) const;

  std::string m_Text;
  bool m_Focused = false;
  UiEvent<const std::string&> m_OnValueChanged;
  UiEvent<const std::string&> m_OnEndEdit;
};

}  // namespace Ostrel::Framework
