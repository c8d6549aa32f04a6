#pragma once
// What the match screen needs of the level loader: build a level's graph by number and charge the
// player's start nodes of the loaded level.

#include <string>

namespace Ostrel::Game {

class Graph;

class IMatchLevelLoader {
 public:
  virtual ~IMatchLevelLoader() = default;

  // Replaces the current graph with level `levelID`'s; true for a catalogue level.
  virtual bool LoadLevel(int levelID) = 0;
  // The current graph; null before the first load.
  virtual Graph* CurrentGraph() const = 0;
  virtual void ChargePlayerNodes() = 0;
  // The loaded level's line for the player (what its idea is); empty when it has none.
  virtual const std::string& CurrentHint() const {
    static const std::string none;
    return none;
  }
  // Why the level on the board could not be built (naming the file and the field), for the log and
  // the player; empty when it was built. The board is empty then.
  virtual const std::string& CurrentError() const = 0;
  // The localisation term of the loaded level's hint ("Level.<file name>.Hint"); empty for a level
  // without a file.
  virtual std::string CurrentHintTerm() const { return {}; }
};

}  // namespace Ostrel::Game
