#pragma once
// The code-built layouts of the debug menu and the tester console on the 1080 × 1920 reference,
// with the templates of their parts (a key group block, a key button, a console command button).

namespace Ostrel::Game {

class DebugScreenTemplates {
 public:
  // The asset paths the screen settings name (DebugScreen, KeyServiceScreen).
  static constexpr const char* DEBUG_SCREEN_PATH = "Screens/DebugScreen";
  static constexpr const char* KEY_SERVICE_SCREEN_PATH = "Screens/ServiceKeyView";
  static constexpr const char* KEY_GROUP_PATH = "Templates/Debug/KeyGroupHolder";
  static constexpr const char* KEY_BUTTON_PATH = "Templates/Debug/KeyActionButton";
  static constexpr const char* COMMAND_BUTTON_PATH = "Templates/Debug/CommandButton";

  // Registers every template (again is harmless).
  static void Register();
};

}  // namespace Ostrel::Game
