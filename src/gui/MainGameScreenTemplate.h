#pragma once
// The match screen's layout, built in code: a portrait phone layout on a 1080 × 1920 reference,
// kept inside the safe area. The level number sits at the top between the previous and next
// buttons; the play controls, the super-charge and skip buttons and the speed slider sit at the
// bottom, out of the board's way; the result panels and the continue button appear over the board.

namespace Ostrel::Game {

class MainGameScreenTemplate {
 public:
  // The asset path the screen settings name for the match screen.
  static constexpr const char* PATH = "Screens/MainGameScreen";

  // Registers the code-built template under PATH (again is harmless).
  static void Register();
};

}  // namespace Ostrel::Game
