/*
 * Finds a screen's template by class name through pointers to this object's own fields, so a field
 * changed after Initialize is still seen, while a lookup before it finds nothing.
 */
#include "gui/ScreenSettings.h"

namespace Ostrel::Game {

void ScreenSettings::Initialize() {
  m_ScreensData = {
      {"ServiceKeyView", &KeyServiceScreen},
      {"MainGameScreen", &MainMenuScreen},
      {"ExitScreen", &ExitScreen},
      {"RateUsScreen", &RateUsScreen},
      {"OptionsScreen", &OptionsScreen},
      {"SkipLevelScreen", &SkipLevelScreen},
      {"ChargeStartNodeScreen", &SuperChargeStartNodeScreen},
  };
}

const std::string* ScreenSettings::GetScreenAsset(std::string_view screenClass) const {
  for (const auto& [name, reference] : m_ScreensData)
    if (name == screenClass) return reference;
  // Null means an unknown class; a known class without an authored template gives a pointer to an
  // empty string.
  return nullptr;
}

}  // namespace Ostrel::Game
