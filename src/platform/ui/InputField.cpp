/*
 * Keeps a line of text that is cut to the limit before it is stored. Append and Backspace build a
 * new string and pass it to SetText, which notifies only on a real change. Focus is taken and
 * given up through UiInput, and OnDeselect reports the end of the edit.
 */
#include "platform/ui/InputField.h"

#include "platform/ui/UiInput.h"

namespace Ostrel::Framework {

namespace {
// Cuts UTF-8 text at a byte count without splitting a character.
std::string CutUtf8(std::string text, std::size_t bytes) {
  // Steps back to the start of a character: "a" plus a two-byte character, cut at 2, leaves "a".
  if (text.size() <= bytes) return text;
  while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) --bytes;
  text.resize(bytes);
  return text;
}
}  // namespace

std::string InputField::Limit(std::string text) const {
  return CharacterLimit > 0 ? CutUtf8(std::move(text), std::size_t(CharacterLimit)) : text;
}

void InputField::SetText(std::string text) {
  text = Limit(std::move(text));
  // Compared after the cut, so typing into a full field raises no event.
  if (text == m_Text) return;
  m_Text = std::move(text);
  m_OnValueChanged.Invoke(m_Text);
}

void InputField::SetTextWithoutNotify(std::string text) {
  m_Text = Limit(std::move(text));
}

void InputField::Append(std::string_view text) {
  if (m_Focused) SetText(m_Text + std::string(text));
}

void InputField::Backspace() {
  if (!m_Focused || m_Text.empty()) return;
  std::string text = m_Text;
  std::size_t end = text.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  SetText(std::move(text));
}

void InputField::Submit() {
  if (m_Focused) UiInput::SetFocus(nullptr);
}

void InputField::OnPointerUp(const PointerEventData& data, bool releasedOver) {
  // Read first, because the base call clears the pressed state.
  bool wasPressed = IsPressed();
  Selectable::OnPointerUp(data, releasedOver);
  if (wasPressed && releasedOver && IsInteractable()) UiInput::SetFocus(this);
}

void InputField::OnDeselect() {
  if (!m_Focused) return;
  // Cleared before the listeners run, so a second call raises nothing.
  m_Focused = false;
  m_OnEndEdit.Invoke(m_Text);
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  if (m_Focused) UiInput::SetFocus(nullptr);
}

}  // namespace Ostrel::Framework
