#pragma once
// How the difficulty adapts from one level number on.

#include <utility>

namespace Ostrel::Game {

struct AIDifficultyLevel {
  // The first level number the entry applies to.
  int FromLevel = 0;
  // How far one win raises, and one loss lowers, the level's difficulty.
  float ModifierChange = 0.1f;
  // Lower and upper bound of that difficulty.
  std::pair<float, float> MinMaxDifficultyModifier{0.f, 0.f};

  template <class V>
  void VisitFields(V& v) {
    v("FromLevel", FromLevel);
    v("ModifierChange", ModifierChange);
    v("MinMaxDifficultyModifier", MinMaxDifficultyModifier);
  }
};

}  // namespace Ostrel::Game
