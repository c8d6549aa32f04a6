#pragma once
// The game's levels without a window: the settings store, the agent collection and a level loader
// with its generator, all from the shipped content. It registers the game's store type while it
// lives and unloads the store when it goes.

#include <memory>
#include <string>

#include "graph/AgentSettingsCollection.h"
#include "levels/LevelGenerator.h"
#include "levels/LevelLoader.h"
#include "platform/assets/JsonFields.h"

namespace Ostrel::Game {

class LevelWorld {
 public:
  // Throws std::runtime_error naming the file when the content (settings, the empty graph) cannot be
  // read.
  LevelWorld();
  ~LevelWorld();

  LevelLoader& Loader() { return *m_Loader; }
  LevelGenerator& Generator() { return *m_Generator; }

  // The current level as canonical JSON; cells, start nodes and unmixed roots are null for a
  // hand-made level.
  Framework::Json CurrentLevelJson();

 private:
  LevelLoader* m_Loader = nullptr;
  LevelGenerator* m_Generator = nullptr;
};

}  // namespace Ostrel::Game
