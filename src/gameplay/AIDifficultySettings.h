#pragma once
// The opponents' strength: each pair is (value at difficulty 0, value at difficulty 1), read by
// linear interpolation with the difficulty clamped to [0, 1].

#include <utility>
#include <vector>

#include "gameplay/AIDifficultyLevel.h"
#include "settings/SettingsAsset.h"

namespace Ostrel::Game {

class AIDifficultySettings final : public Framework::SettingsAsset {
  OSTREL_SETTINGS(AIDifficultySettings, Framework::SettingsAsset)

  std::pair<float, float> ReactionSpeedModifier{1.f, 1.f};
  std::pair<float, float> EnemyEnergyGenerationModifier{1.f, 1.f};
  std::pair<float, float> AIRandomizationModifier{1.f, 1.f};
  // In ascending FromLevel; authored with at least one entry.
  std::vector<AIDifficultyLevel> DifficultyLevels;

  template <class V>
  void VisitFields(V& v) {
    v("ReactionSpeedModifier", ReactionSpeedModifier);
    v("EnemyEnergyGenerationModifier", EnemyEnergyGenerationModifier);
    v("AIRandomizationModifier", AIRandomizationModifier);
    v("DifficultyLevels", DifficultyLevels);
  }
};

}  // namespace Ostrel::Game
