#pragma once
// What the match screen needs of the player's input: attach it to a loaded graph and detach it.

namespace Ostrel::Game {

class Graph;

class IMatchPlayerController {
 public:
  virtual ~IMatchPlayerController() = default;

  virtual void Init(Graph* graph) = 0;
  virtual void Deinit() = 0;
};

}  // namespace Ostrel::Game
