#pragma once
// What the match screen needs of the player's input: attach it to a loaded graph and detach it,
// record what reaches the board, and let a replay drive it instead of the pointer.

namespace Ostrel::Game {

class Graph;
class MatchRecorder;
struct MatchEvent;

class IMatchPlayerController {
 public:
  virtual ~IMatchPlayerController() = default;

  virtual void Init(Graph* graph) = 0;
  virtual void Deinit() = 0;
  // Every pointer sample that reaches the board goes to `recorder` too (null: none).
  virtual void SetRecorder(MatchRecorder*) {}
  // While replaying, the pointer is not read; Replay plays a recorded PointerDown or PointerUp.
  virtual void SetReplaying(bool) {}
  virtual void Replay(const MatchEvent&) {}
};

}  // namespace Ostrel::Game
