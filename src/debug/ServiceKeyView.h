#pragma once
// The tester console: a line is typed into the input field and sent; its first word names the
// command, the rest is the command's argument. "settester <code>" switches the device into tester
// mode for good (the preference TESTER_KEY = 1) when the code matches the salted hash of the
// settings (DebugSettings). Once in tester mode the view lists its commands as buttons that copy
// their text into the field.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/IContext.h"
#include "platform/objects/ObjectRef.h"
#include "screens/ScreenView.h"

namespace Ostrel::Framework {
class Button;
class InputField;
class SceneObject;
class Text;
}  // namespace Ostrel::Framework

namespace Ostrel::Game {

class ServiceKeyView final : public Framework::ScreenView<ServiceKeyView> {
  OSTREL_KEYS(ServiceKeyView, Framework::Screen)

 public:
  static constexpr int COMMAND_BUTTON_HEIGHT = 27;
  // Command buttons are placed COMMAND_BUTTON_HEIGHT apart from the panel's top-left corner, in
  // units of a reference four times smaller than the game's 1080 × 1920, so a finger can press them.
  static constexpr float LAYOUT_SCALE = 4;
  static constexpr const char* TESTER_KEY = "_o_y_trTtuMp";
  static constexpr const char* SET_TESTER = "settester";
  static constexpr const char* DONE_MESSAGE = "<color=#FF0000FF> set tester done!</color>";
  static constexpr const char* BAD_MESSAGE = "<color=#FF0000FF>bad tester, try it again!</color>";
  static constexpr const char* UNKNOWN_MESSAGE = "<color=#FF0000FF>unknown command</color>";
  // Longer lines are not commands; nothing is parsed out of them.
  static constexpr std::size_t MAX_LINE = 64;

  Framework::ObjectRef<Framework::SceneObject> Panel;
  Framework::ObjectRef<Framework::Button> SendButton;
  Framework::ObjectRef<Framework::InputField> Inputfield;
  Framework::ObjectRef<Framework::Text> MessageText;
  std::string _TemplateButton;  // template path of a command button (a Button with a Text child)
  std::map<std::string, std::function<void(const std::string&)>> m_Cheats;
  bool m_inicializedCodes = false;

  static bool TesterOn();
  static void SetTesterOn(bool on);

  // Once the template has wired the fields: files the commands, and lists them at once in tester mode.
  void OnCreated();
  // Splits a typed line into a command and its argument and runs it.
  void Execute(std::string_view line);
  // The command buttons made so far.
  int CommandButtonCount() const { return m_CommandButtons; }

 protected:
  Framework::Task<> OnSetupBeforeShow() override;

 private:
  void SetTester(const std::string& code);
  void InitCodes();
  void ShowMessage(const std::string& text);

  int m_CommandButtons = 0;
};

}  // namespace Ostrel::Game
