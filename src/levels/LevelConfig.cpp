/*
 * Converts a shared generator setup from and to JSON; out is replaced only after the fields were
 * read, and a null setup becomes JSON null.
 */
#include "levels/LevelConfig.h"

namespace Ostrel::Game {

void ReadJson(const Framework::Json& j, std::shared_ptr<LevelGeneratorSetup>& out, const std::string& path) {
  auto setup = std::make_shared<LevelGeneratorSetup>();
  Framework::ReadFields(j, *setup, path);
  out = std::move(setup);
}

void WriteJson(Framework::Json& j, const std::shared_ptr<LevelGeneratorSetup>& setup) {
  j = setup ? setup->WriteDocument() : Framework::Json(nullptr);
}

}  // namespace Ostrel::Game
