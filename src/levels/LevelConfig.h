#pragma once
// One hand-made level: a level template, or else a generator setup.

#include <optional>
#include <string>

#include "levels/LevelGeneratorSetup.h"

namespace Ostrel::Game {

struct LevelConfig {
  std::string Template;  // asset path of a graph template; empty for none
  std::optional<LevelGeneratorSetup> GeneratorSetup;

  template <class V>
  void VisitFields(V& v) {
    v("Template", Template);
    v("GeneratorSetup", GeneratorSetup);
  }
};

}  // namespace Ostrel::Game
