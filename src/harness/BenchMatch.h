#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "harness/LevelWorld.h"
#include "harness/MatchBot.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/objects/Component.h"
#include "platform/objects/Scene.h"

namespace Ostrel::Framework {
class OrthographicCamera;
}

namespace Ostrel::Game {

class Graph;
class LevelPlayer;
class PlayerController;

// Plays the match each frame as the match screen does: the bot's strokes, then the level player;
// counts the packets in flight after each tick.
class BenchMatchDriver final : public Framework::Component {
  OSTREL_KEYS(BenchMatchDriver, Component)

 public:
  LevelPlayer* Player = nullptr;
  MatchBot* Bot = nullptr;
  Graph* Board = nullptr;
  // Packets in flight after each tick since the last ResetCounts.
  std::size_t Least = 0, Most = 0, Sum = 0, Ticks = 0;

  void Update() override;
  std::size_t InFlight() const;
  void ResetCounts() { Least = Most = Sum = Ticks = 0; }
};

// The frame benchmarks' match, in the window and in the page: a board set up in the active scene
// as the match screen sets one up (camera, background lines, camera rig and its reactions), played
// by the match bot through scripted touches, warmed up until the board is busy.
class BenchMatch {
 public:
  static constexpr float STEP = 1.f / 60.f;

  // Throws std::runtime_error with the reason when the content or the board cannot be built.
  BenchMatch(const std::string& board, int width, int height);
  ~BenchMatch();

  // Plays until enough packets fly (or a time limit); false when the match ended before.
  bool WarmUp();

  const std::string& Name() const { return m_Name; }
  float WarmUpSeconds() const { return m_WarmUpSeconds; }
  Graph& Board() const { return *m_Graph; }
  BenchMatchDriver& Driver() const { return *m_Driver; }
  LevelPlayer& Player() const { return *m_LevelPlayer; }

 private:
  LevelWorld m_World;
  std::string m_Name;
  Graph* m_Graph = nullptr;
  Framework::OrthographicCamera* m_Camera = nullptr;
  LevelPlayer* m_LevelPlayer = nullptr;
  PlayerController* m_Controller = nullptr;
  Framework::ScriptedInput m_Input;  // the bot's touches replace the window's while the bench runs
  std::unique_ptr<MatchBot> m_Bot;
  BenchMatchDriver* m_Driver = nullptr;
  float m_WarmUpSeconds = 0;
};

}  // namespace Ostrel::Game
