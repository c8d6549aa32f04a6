#pragma once
// A computer opponent: it plays one agent in moves separated by random waits. In a move it takes
// each connected group of its nodes, picks the node and neighbouring target that score best, points
// that node at the target and the rest of the group along a spanning tree towards it, so the group's
// energy flows into the chosen attack. Its character comes from its agent record's weights and
// multipliers; the player's difficulty scales its waits and gates the randomisation of its scores.
//
// All draws come from the platform's unseeded source, never from a level's seeded generator.

#include <unordered_set>
#include <vector>

#include "graph/AgentSettingsID.h"

namespace Ostrel::Game {

class Graph;
class Node;
class AgentSettings;
class AIDifficultySettings;

class AIController {
 public:
  struct AINode {
    AINode(Game::Node* node, int score, Game::Node* target)
        : Score(float(score)), Node(node), Target(target) {}
    float Score;
    Game::Node* Node;
    Game::Node* Target;  // none when the node has no neighbours
  };

  // `difficulty` is the record whose ReactionSpeedModifier and AIRandomizationModifier apply; it must
  // outlive the controller.
  void Init(Graph* graph, const AgentSettingsID& agentID, float difficultyModifier,
            const AIDifficultySettings& difficulty);
  // Counts down by `deltaTime` seconds of match time and moves when the wait is over.
  void Update(float deltaTime);

  float TimeToNextMove() const { return m_TimeToNextMove; }
  const AgentSettingsID& AgentID() const { return m_AgentID; }

 private:
  friend class AIControllerProbe;  // tests score single nodes
  using NodeSet = std::unordered_set<Node*>;

  void Move();
  void GetNodeGroups();
  AINode ProcessNodeGroup(Node* oneNode, std::vector<Node*>& allMyNodes, NodeSet& groupHashTable);
  void SetupGroupNeighborPath(Node* node, NodeSet& groupNodesTable);
  AINode ProcessNode(Node* node);

  Graph* m_Graph = nullptr;
  AgentSettingsID m_AgentID;
  const AgentSettings* m_Settings = nullptr;
  float m_DifficultyModifier = 0;
  float m_TimeToNextMove = 0;
  const AIDifficultySettings* m_Difficulty = nullptr;
};

}  // namespace Ostrel::Game
