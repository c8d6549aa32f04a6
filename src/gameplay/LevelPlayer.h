#pragma once
// Runs one match on a loaded graph: initialises it, creates one computer opponent per opponent
// agent, advances the nodes and then the opponents by the time it is given, watches every change of
// owner and decides when the match is over and who won. The match flow screen is its only driver:
// Init after each level load, Deinit before the next, Tick every frame while the match runs.

#include <functional>
#include <vector>

#include "gameplay/AIController.h"
#include "graph/AgentSettingsID.h"
#include "graph/GraphEvent.h"
#include "platform/objects/Component.h"

namespace Ostrel::Game {

class Graph;
class Node;
class AIDifficultySettings;
class MatchRecorder;

class LevelPlayer : public Framework::Component {
  OSTREL_KEYS(LevelPlayer, Framework::Component)

 public:
  bool Finished = false;
  bool PlayerWon = false;
  bool GameStarted = false;
  // Raised once, when a capture ends the match (playerWon, finalNode, fromNode).
  GraphEvent<bool, Node*, Node*> GameOver;
  // Raised when the player gains (true) or loses (false) a node.
  GraphEvent<Node*, bool> PlayerNodeChanged;

  void Init(Graph* graph, float difficultyModifier, bool chargePlayerNode);
  void Deinit();
  void Tick(float deltaTime);

  float TimeMultiplier() const { return m_TimeMultiplier; }
  void SetTimeMultiplier(float multiplier) { m_TimeMultiplier = multiplier; }
  // The difficulty record the opponents and the enemies' energy generation follow, given by whoever
  // builds the player (the main scene, the harness); its defaults apply when none is given.
  void SetDifficultySettings(const AIDifficultySettings* settings) { m_DifficultySettings = settings; }
  // The record in use: the one given, or its defaults.
  const AIDifficultySettings& DifficultySettings() const { return Difficulty(); }
  float EnemyEnergyGenerationModifier() const { return m_EnemyEnergyGenerationModifier; }
  const std::vector<AIController>& AIControllers() const { return m_AIControllers; }
  Graph* CurrentGraph() const { return m_Graph; }
  // Hands every step, and the graph after it, to a recorder (null: none).
  void SetRecorder(MatchRecorder* recorder) { m_Recorder = recorder; }

 private:
  void UpdateGraphState(float deltaTime);
  void UpdateAI(float deltaTime);
  void NodeOwnershipChanged(Node* node, Node* fromNode, const AgentSettingsID& originalOwner,
                            const AgentSettingsID& newOwner);
  bool CheckFinishConditions();
  const AIDifficultySettings& Difficulty() const;

  float m_TimeMultiplier = 1;
  Graph* m_Graph = nullptr;
  std::vector<AIController> m_AIControllers;
  float m_EnemyEnergyGenerationModifier = 1;
  const AIDifficultySettings* m_DifficultySettings = nullptr;
  int m_OwnershipToken = 0;
  MatchRecorder* m_Recorder = nullptr;
};

}  // namespace Ostrel::Game
