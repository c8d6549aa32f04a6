#pragma once
// The code-built templates of the options, rating and exit dialogs, registered under the paths the
// screen settings name.

namespace Ostrel::Game {

struct DialogTemplates {
  static constexpr const char* OPTIONS_PATH = "Screens/OptionsScreen";
  static constexpr const char* RATE_US_PATH = "Screens/RateUsScreen";
  static constexpr const char* EXIT_PATH = "Screens/ExitScreen";

  static void Register();
};

}  // namespace Ostrel::Game
