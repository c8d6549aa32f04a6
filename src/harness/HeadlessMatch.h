#pragma once
// One level played headless the way the game plays it: the level loaded from the shipped content,
// the level player with its opponents, the player controller reading scripted input through a
// camera that frames the board, and a bot that can play the player's side through that input.
// korvane-cli match and the match benchmarks drive it frame by frame.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "harness/MatchBot.h"
#include "platform/headless/ScriptedInput.h"

namespace Ostrel::Framework {
class OrthographicCamera;
}

namespace Ostrel::Game {

class AIDifficultySettings;
class Graph;
class LevelPlayer;
class LevelWorld;
class MatchRecorder;
struct MatchRecord;
class PlayerController;

class HeadlessMatch {
 public:
  // Adds the match content to the active scene and loads `level` into `world`'s loader; throws
  // std::runtime_error when the level has no nodes. `world` must outlive the match. The match's
  // random stream starts from `seed`, or from a new seed of Random's.
  HeadlessMatch(LevelWorld& world, int level, float difficulty,
                std::optional<std::uint32_t> seed = std::nullopt);
  // The same with a board named as LevelWorld::LoadBoard takes it: a level file or a number.
  HeadlessMatch(LevelWorld& world, const std::string& board, float difficulty,
                std::optional<std::uint32_t> seed = std::nullopt);
  // The match a record names (its level, difficulty record, seed and screen size); a replay drives
  // the player controller instead of the pointer. Throws MatchRecordError when the record's level
  // or difficulty record cannot be read.
  HeadlessMatch(LevelWorld& world, const MatchRecord& record);
  ~HeadlessMatch();
  HeadlessMatch(const HeadlessMatch&) = delete;
  HeadlessMatch& operator=(const HeadlessMatch&) = delete;

  // One engine frame of `dt` seconds (input, the player controller, looks), the bot scheduling its
  // strokes first when `bot` is set; then one match tick of `matchDt`.
  void Frame(float dt, float matchDt, bool bot);
  // The engine frame alone, for callers that time the match tick apart.
  void EngineFrame(float dt, bool bot);

  // Records the match from here on into `recorder`, which must outlive the match.
  void Record(MatchRecorder& recorder);
  std::uint32_t Seed() const { return m_Seed; }

  Game::Graph& Graph() const { return *m_Graph; }
  PlayerController& Controller() const { return *m_Controller; }
  LevelPlayer& Player() const { return *m_LevelPlayer; }
  const MatchBot& Bot() const { return m_Bot; }

 private:
  // Starts the match on the level `world` has just loaded.
  void Start(LevelWorld& world, float difficulty, std::optional<std::uint32_t> seed);

  Game::Graph* m_Graph = nullptr;
  Framework::OrthographicCamera* m_Camera = nullptr;
  LevelPlayer* m_LevelPlayer = nullptr;
  PlayerController* m_Controller = nullptr;
  Framework::ScriptedInput m_Input;
  MatchBot m_Bot;
  // What a record of this match names.
  int m_LevelNumber = 0;
  std::string m_LevelEntry;
  float m_Difficulty = 0;
  bool m_Charge = false;  // the player's start nodes charged (a record of a window match may say so)
  std::uint32_t m_Seed = 0;
  // The difficulty record a replay brings; the shipped one otherwise.
  std::unique_ptr<AIDifficultySettings> m_DifficultyRecord;
};

}  // namespace Ostrel::Game
