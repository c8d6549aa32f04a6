#pragma once
// The templates of the game's screens, found by screen class. It sits in the settings locator, where
// the screen loader finds it as its screen-asset source.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "screens/IScreenSettingsLoader.h"
#include "settings/ILocatorSettings.h"
#include "settings/ISettingsObject.h"
#include "settings/SettingsAsset.h"

namespace Ostrel::Game {

class ScreenSettings final : public Framework::SettingsAsset,
                             public Framework::ISettingsObject,
                             public Framework::ILocatorSettings,
                             public Framework::IScreenSettingsLoader {
  OSTREL_SETTINGS(ScreenSettings, Framework::SettingsAsset, Framework::ISettingsObject,
                  Framework::ILocatorSettings, Framework::IScreenSettingsLoader)

  // Template references (template names); empty means none authored.
  std::string DebugScreen;  // the debug keys load it directly
  std::string KeyServiceScreen;
  std::string MainMenuScreen;
  std::string ExitScreen;
  std::string RateUsScreen;
  std::string OptionsScreen;
  std::string SkipLevelScreen;
  std::string SuperChargeStartNodeScreen;

  void Initialize() override;
  const std::string* GetScreenAsset(std::string_view screenClass) const override;

  template <class V>
  void VisitFields(V& v) {
    v("DebugScreen", DebugScreen);
    v("KeyServiceScreen", KeyServiceScreen);
    v("MainMenuScreen", MainMenuScreen);
    v("ExitScreen", ExitScreen);
    v("RateUsScreen", RateUsScreen);
    v("OptionsScreen", OptionsScreen);
    v("SkipLevelScreen", SkipLevelScreen);
    v("SuperChargeStartNodeScreen", SuperChargeStartNodeScreen);
  }

 private:
  // Screen class name to its template field, built by Initialize.
  std::vector<std::pair<std::string, const std::string*>> m_ScreensData;
};

}  // namespace Ostrel::Game
