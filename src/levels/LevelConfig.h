#pragma once
// One hand-made level: a level template, or else a generator setup.

#include <memory>
#include <string>

#include "levels/LevelGeneratorSetup.h"

namespace Ostrel::Game {

struct LevelConfig {
  std::string Template;                                 // asset path of a graph template; empty for none
  std::shared_ptr<LevelGeneratorSetup> GeneratorSetup;  // none when the level has a template

  template <class V>
  void VisitFields(V& v) {
    v("Template", Template);
    v("GeneratorSetup", GeneratorSetup);
  }
};

// A setup written inline in the catalogue.
void ReadJson(const Framework::Json& j, std::shared_ptr<LevelGeneratorSetup>& out, const std::string& path);
void WriteJson(Framework::Json& j, const std::shared_ptr<LevelGeneratorSetup>& setup);

}  // namespace Ostrel::Game
