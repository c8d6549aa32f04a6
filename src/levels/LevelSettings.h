#pragma once
// The level catalogue: hand-made levels by number, and the setup of every endless level.

#include <vector>

#include "levels/LevelConfig.h"
#include "levels/LevelGeneratorSetup.h"
#include "settings/IntSettingsCollection.h"
#include "settings/SettingsAsset.h"

namespace Ostrel::Game {

class LevelSettings final : public Framework::SettingsAsset {
  OSTREL_SETTINGS(LevelSettings, Framework::SettingsAsset)

 public:
  // The catalogue's document, where the settings store reads it; errors name it.
  static constexpr const char* FILE = "Resources/Settings/LevelSettings.json";

  LevelGeneratorSetup FinalInfiniteGeneratorSetup;
  // The index is the level number.
  std::vector<LevelConfig> LevelConfigs;

  template <class V>
  void VisitFields(V& v) {
    v("FinalInfiniteGeneratorSetup", FinalInfiniteGeneratorSetup);
    v("LevelConfigs", LevelConfigs);
  }
};

// Catalogues by number; declared for the editing tools, loaded by nothing.
class LevelSettingsCollection final : public Framework::IntSettingsCollection<LevelSettings> {
  OSTREL_SETTINGS(LevelSettingsCollection, Framework::IntSettingsCollection<LevelSettings>)
};

}  // namespace Ostrel::Game
