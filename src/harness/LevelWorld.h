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

struct LevelConfig;

class LevelWorld {
 public:
  // Throws std::runtime_error naming the file when the content (settings, the empty graph) cannot be
  // read.
  LevelWorld();
  ~LevelWorld();

  LevelLoader& Loader() { return *m_Loader; }

  // Loads a board named by a level file or by a level number. A number (digits, maybe signed) is a
  // catalogue level, or an endless one past its end, and so names another board when the catalogue
  // changes; a file keeps naming the same one: a catalogue entry's JSON, {"GeneratorSetup": {...}}
  // with its seed or {"Template": "Levels/..."}, or a level file itself (one with "Nodes"). Throws
  // std::runtime_error naming the file when it cannot be read or its level cannot be built; returns a
  // short description ("level 28", the file name) for reports.
  std::string LoadBoard(const std::string& board);
  // Throws std::runtime_error with the loader's reason when the level it loaded last cannot be built.
  void ThrowLoadError() const;
  // Loads a catalogue entry given as JSON text; `source` names it in errors (std::runtime_error).
  void LoadEntry(const std::string& json, const std::string& source);
  // The entry of the board loaded from a file or JSON text; null after a level number.
  const LevelConfig* BoardEntry() const { return m_Board.get(); }
  // True when `board` is a level number rather than a file.
  static bool IsLevelNumber(const std::string& board);
  LevelGenerator& Generator() { return *m_Generator; }

  // The current level as canonical JSON; cells, start nodes and unmixed roots are null for a
  // hand-made level.
  Framework::Json CurrentLevelJson();

 private:
  LevelLoader* m_Loader = nullptr;
  LevelGenerator* m_Generator = nullptr;
  // The entry of the board loaded from a file, which the loader refers to while it is shown.
  std::unique_ptr<LevelConfig> m_Board;
};

}  // namespace Ostrel::Game
