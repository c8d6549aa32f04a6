/*
 * Runs the commands typed into the tester console. Execute cleans and splits a line, looks its
 * first word up in m_Cheats and passes the rest to the handler found there. OnCreated must run
 * first, as it files the handlers and connects the send button. A correct tester code stores the
 * preference, lists the command buttons and publishes the message that makes the keys service load
 * its menu.
 */
#include "debug/ServiceKeyView.h"

#include "core/ChannelId.h"
#include "core/Messages.h"
#include "debug/DebugSettings.h"
#include "debug/TesterCode.h"
#include "game/SettingsManager.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/objects/SceneObject.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Ostrel::Game {

using namespace Framework;

namespace {
// Accepts only ASCII from space to tilde. Bytes above 0x7f are refused whether char is signed
// (negative, below 0x20) or unsigned (above 0x7e).
bool Printable(std::string_view line) {
  for (char c : line)
    if (c < 0x20 || c > 0x7e) return false;
  return true;
}
// Strips spaces only, and returns a view into the caller's text, which must outlive it.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}
}  // namespace

bool ServiceKeyView::TesterOn() {
  return Preferences::GetInt(TESTER_KEY, 0) == 1;
}

void ServiceKeyView::SetTesterOn(bool on) {
  Preferences::SetInt(TESTER_KEY, on ? 1 : 0);
}

void ServiceKeyView::OnCreated() {
  m_Cheats[SET_TESTER] = [this](const std::string& code) { SetTester(code); };
  if (Button* send = SendButton.Get())
    send->OnClick().AddListener(this, [this] {
      if (InputField* field = Inputfield.Get()) Execute(field->GetText());
    });
  if (TesterOn()) InitCodes();
}

void ServiceKeyView::Execute(std::string_view line) {
  line = Trim(line);
  if (line.empty()) return;
  // Measured after trimming, so outer spaces do not count and a line of exactly 64 passes.
  if (line.size() > MAX_LINE || !Printable(line)) {
    ShowMessage(UNKNOWN_MESSAGE);
    return;
  }
  std::size_t space = line.find(' ');
  // For "settester  12" the space is at 9: the command is the first 9 characters and the rest
  // trims to "12". Without a space, npos makes substr take the whole line.
  std::string command(line.substr(0, space));
  std::string argument(space == std::string_view::npos ? std::string_view{} : Trim(line.substr(space + 1)));
  auto it = m_Cheats.find(command);
  if (it == m_Cheats.end()) {
    ShowMessage(UNKNOWN_MESSAGE);
    return;
  }
  it->second(argument);
}

void ServiceKeyView::SetTester(const std::string& code) {
  const DebugSettings* settings = SettingsManager::DebugSettings();
  static const DebugSettings defaults;
  if (!settings) settings = &defaults;
  if (!TesterCode::Matches(code, settings->TesterCodeSalt, settings->TesterCodeHash)) {
    ShowMessage(BAD_MESSAGE);
    return;
  }
  // Stored before the message goes out, because the service's handler rereads this preference.
  SetTesterOn(true);
  InitCodes();
  Messages::Publish(ChannelId::KEY_SERVICE_ENABLE);
  ShowMessage(DONE_MESSAGE);
}

void ServiceKeyView::InitCodes() {
  // The flag keeps a repeated correct code from adding the buttons twice.
  if (m_inicializedCodes || _TemplateButton.empty()) return;
  m_inicializedCodes = true;
  SceneObject* parent = Panel.Get() ? Panel.Get() : &GetSceneObject();
  int i = 0;
  for (const auto& [command, handler] : m_Cheats) {
    if (command == "codes") continue;
    SceneObject* object = ObjectTemplate::Instantiate(_TemplateButton, parent);
    object->SetName("Command_" + command);
    if (auto* rect = object->GetComponent<RectTransform>())
      rect->SetAnchoredPosition(Vector2{10, -float(COMMAND_BUTTON_HEIGHT * i)} * LAYOUT_SCALE);
    if (Text* label = object->GetComponentInChildren<Text>(true)) label->SetText(command);
    object->SetActive(true);
    if (auto* button = object->GetComponent<Button>())
      button->OnClick().AddListener(this, [this, text = command] {
        if (InputField* field = Inputfield.Get()) field->SetText(text);
      });
    // Counts placed buttons, not map entries, so the skipped command leaves no gap. The third
    // button (i = 2) sits at (40, -216) after scaling.
    ++i;
    ++m_CommandButtons;
  }
}

void ServiceKeyView::ShowMessage(const std::string& text) {
  if (Text* message = MessageText.Get()) message->SetText(text);
}

Task<> ServiceKeyView::OnSetupBeforeShow() {
  if (InputField* field = Inputfield.Get()) field->SetText("");
  ShowMessage("");
  return Task<>::Completed();
}

}  // namespace Ostrel::Game
