#pragma once
// Tests of the shipped content load the game's settings store from assets/ while they live.

#include <filesystem>

#include "game/SettingsManager.h"
#include "platform/assets/AssetDatabase.h"
#include "settings/SettingsManagerBase.h"

namespace Ostrel::Game {

// The game's settings store, loaded from the shipped content while it lives.
class LoadedSettings {
 public:
  LoadedSettings() {
    SettingsManager::RegisterStoreType();
    Framework::AssetDatabase::SetRoot(std::filesystem::path(KORVANE_SOURCE_DIR) / "assets");
    Framework::SettingsManagerBase::LoadSetting(0, true);
  }
  ~LoadedSettings() {
    Framework::SettingsManagerBase::Unload();
    Framework::SettingsManagerBase::UnregisterStoreType(Framework::SettingsTypeOf<SettingsManager>());
    Framework::AssetDatabase::SetRoot({});
  }
  LoadedSettings(const LoadedSettings&) = delete;
  LoadedSettings& operator=(const LoadedSettings&) = delete;
};

}  // namespace Ostrel::Game
