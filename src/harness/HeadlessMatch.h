#pragma once
// One level played headless the way the game plays it: the level loaded from the shipped content,
// the level player with its opponents, the player controller reading scripted input through a
// camera that frames the board, and a bot that can play the player's side through that input.
// korvane-cli match and the match benchmarks drive it frame by frame.

#include <memory>
#include <string>

#include "harness/MatchBot.h"
#include "platform/headless/ScriptedInput.h"

namespace Ostrel::Framework {
class OrthographicCamera;
}

namespace Ostrel::Game {

class Graph;
class LevelPlayer;
class LevelWorld;
class PlayerController;

class HeadlessMatch {
 public:
  // Adds the match content to the active scene and loads `level` into `world`'s loader; throws
  // std::runtime_error when the level has no nodes. `world` must outlive the match.
  HeadlessMatch(LevelWorld& world, int level, float difficulty);
  // The same with a board named as LevelWorld::LoadBoard takes it: a level file or a number.
  HeadlessMatch(LevelWorld& world, const std::string& board, float difficulty);
  ~HeadlessMatch();
  HeadlessMatch(const HeadlessMatch&) = delete;
  HeadlessMatch& operator=(const HeadlessMatch&) = delete;

  // One engine frame of `dt` seconds (input, the player controller, looks), the bot scheduling its
  // strokes first when `bot` is set; then one match tick of `matchDt`.
  void Frame(float dt, float matchDt, bool bot);
  // The engine frame alone, for callers that time the match tick apart.
  void EngineFrame(float dt, bool bot);

  Game::Graph& Graph() const { return *m_Graph; }
  LevelPlayer& Player() const { return *m_LevelPlayer; }
  const MatchBot& Bot() const { return m_Bot; }

 private:
  // Starts the match on the level `world` has just loaded.
  void Start(LevelWorld& world, float difficulty);

  Game::Graph* m_Graph = nullptr;
  Framework::OrthographicCamera* m_Camera = nullptr;
  LevelPlayer* m_LevelPlayer = nullptr;
  PlayerController* m_Controller = nullptr;
  Framework::ScriptedInput m_Input;
  MatchBot m_Bot;
};

}  // namespace Ostrel::Game
