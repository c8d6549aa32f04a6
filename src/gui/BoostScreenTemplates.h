#pragma once
// The layouts of the two boost dialogs, built in code on the 1080 × 1920 reference: a dimmed board,
// blurred where the renderer can, behind a centred card with a title, the wording, what the boost
// costs (a free credit with the count left, or a video), the action button and a close button.

namespace Ostrel::Game {

class BoostScreenTemplates {
 public:
  // The asset paths the screen settings name for the two dialogs.
  static constexpr const char* CHARGE_START_NODE_PATH = "Screens/ChargeStartNodeScreen";
  static constexpr const char* SKIP_LEVEL_PATH = "Screens/SkipLevelScreen";

  // Registers both code-built templates (again is harmless).
  static void Register();
};

}  // namespace Ostrel::Game
