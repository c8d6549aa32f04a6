#pragma once
// The game's settings store: the root of the settings tree, with one class-wide accessor per child
// so any code reads, say, SettingsManager::GeneralSettings()->GameSpeedModifier without a lookup.
// The accessors are valid once the bootstrap has loaded the store.

#include "platform/objects/ObjectRef.h"
#include "settings/SettingsManagerBase.h"

namespace Ostrel::Game {

class GeneralSettings;
class ScreenSettings;
class AppsFlyerSettings;
class AudioSystemSettings;
class NotificationsSettings;
class AgentSettingsCollection;
class LevelSettings;
class AIDifficultySettings;
class AdsSettings;
class DebugSettings;

class SettingsManager final : public Framework::SettingsManagerBase {
  OSTREL_SETTINGS(SettingsManager, Framework::SettingsManagerBase)

  static ::Ostrel::Game::GeneralSettings* GeneralSettings();
  static ::Ostrel::Game::ScreenSettings* ScreenSettings();
  static ::Ostrel::Game::AppsFlyerSettings* AppsFlyerSettings();
  static AudioSystemSettings* AudioSettings();
  static ::Ostrel::Game::NotificationsSettings* NotificationsSettings();
  static ::Ostrel::Game::AgentSettingsCollection* AgentSettingsCollection();
  static ::Ostrel::Game::LevelSettings* LevelSettings();
  static AIDifficultySettings* DifficultySettings();
  static ::Ostrel::Game::AdsSettings* AdsSettings();
  static ::Ostrel::Game::DebugSettings* DebugSettings();

  // Makes this the store type the settings store creates when its root document is missing.
  static void RegisterStoreType();

 protected:
  void OnInitialize() override;
};

}  // namespace Ostrel::Game
