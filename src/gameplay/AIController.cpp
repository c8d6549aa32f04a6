/*
 * Plays one agent by timed moves. Update counts down to Move, which splits the agent's nodes into
 * connected groups. In each group ProcessNode scores every node's neighbours, ProcessNodeGroup
 * keeps the best pair of node and target, and SetupGroupNeighborPath points the rest of the group
 * towards that node. Init must run first, as the other methods use its pointers unchecked.
 */
#include "gameplay/AIController.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "gameplay/AIDifficultySettings.h"
#include "gameplay/MatchMath.h"
#include "graph/AgentSettings.h"
#include "graph/Graph.h"
#include "graph/Node.h"
#include "platform/loop/Time.h"
#include "platform/math/Random.h"
#include "platform/objects/SceneObject.h"
#include "platform/text/Format.h"
#include "platform/text/Log.h"

namespace Ostrel::Game {

using Framework::Random;

namespace {

template <class T>
T PickUniform(const std::vector<T>& items) {
  // The upper bound is exclusive, so the index stays within the list. The list must not be empty.
  return items[std::size_t(Random::Range(0, int(items.size())))];
}

// Share of a node's capacity that it holds, shields counted at their absorption.
float Fill(const Node& n) {
  // With 10 of 40 energy, 2 of 4 shields and an absorption of 5 this gives (10 + 10) / (40 + 20),
  // about 0.33.
  return (n.Energy + n.ShieldEnergyAbsorbtion * float(n.CurrentShields)) /
         (n.MaxEnergy + n.ShieldEnergyAbsorbtion * float(n.MaxShields));
}

}  // namespace

void AIController::Init(Graph* graph, const AgentSettingsID& agentID, float difficultyModifier,
                        const AIDifficultySettings& difficulty) {
  m_Graph = graph;
  m_AgentID = agentID;
  m_DifficultyModifier = difficultyModifier;
  // Only the address is kept, as with the graph: both must outlive the controller's use of them.
  m_Difficulty = &difficulty;
  m_Settings = agentID.GetSettings();
  // The first wait is drawn as configured; the difficulty scales only the later ones.
  m_TimeToNextMove = Random::Range(m_Settings->TimeToFirstMove.first, m_Settings->TimeToFirstMove.second);
}

void AIController::Update(float deltaTime) {
  m_TimeToNextMove -= deltaTime;
  if (m_TimeToNextMove <= 0) Move();
}

void AIController::Move() {
  if (m_Settings->AILog)
    for (Node* node : m_Graph->Nodes()) node->DebugAgent(m_AgentID, {});
  GetNodeGroups();
  // Set, not added to: time overdue from this tick is dropped.
  m_TimeToNextMove = Random::Range(m_Settings->TimeBetweenMoves.first, m_Settings->TimeBetweenMoves.second) *
                     MatchMath::Lerp(m_Difficulty->ReactionSpeedModifier.first,
                                     m_Difficulty->ReactionSpeedModifier.second, m_DifficultyModifier);
}

void AIController::GetNodeGroups() {
  std::vector<Node*> mine;
  for (Node* node : m_Graph->Nodes())
    if (node->AgentID == m_AgentID) mine.push_back(node);

  // ProcessNodeGroup removes each node it reaches from the list, at least the one passed in. So
  // the loop ends, and each node falls into one group.
  while (!mine.empty()) {
    NodeSet group;
    AINode top = ProcessNodeGroup(mine.back(), mine, group);
    // A null target means the chosen node has no neighbours, so there is nothing to attack or to
    // route.
    if (!top.Target) {
      top.Node->SetAttackDirection(nullptr, false);
      continue;
    }
    if (m_Settings->AILog)
      Framework::Log::Info(Framework::Format("{0} | {1} TopNode: {2} ----====> Attack: {3}",
                                             MatchMath::TwoDecimals(Framework::Time::TimeSinceLevelLoad()),
                                             m_Settings->AgentName, top.Node->GetSceneObject().Name(),
                                             top.Target->GetSceneObject().Name()));
    // The attacking node leaves the set first; otherwise a neighbour could claim it as a child and
    // turn its attack back into the group.
    group.erase(top.Node);
    SetupGroupNeighborPath(top.Node, group);
    top.Node->SetAttackDirection(top.Target, false);
  }
}

// Walks the group depth-first and returns its best pair. Ties are drawn at each level, not once
// over the group: in a chain of three equal nodes the first wins with 1/2, the other two with 1/4
// each.
AIController::AINode AIController::ProcessNodeGroup(Node* oneNode, std::vector<Node*>& allMyNodes,
                                                    NodeSet& groupHashTable) {
  AINode best = ProcessNode(oneNode);
  float s = best.Score;
  std::vector<AINode> candidates{best};

  // Done before the recursion, so that no deeper call can come back to this node. The node must
  // still be in the list, since the result of find is erased unchecked.
  allMyNodes.erase(std::find(allMyNodes.begin(), allMyNodes.end(), oneNode));
  groupHashTable.insert(oneNode);

  // The neighbours still unclaimed when this node's walk begins, each at most once.
  std::vector<Node*> next;
  for (Node* n : oneNode->Neighbors())
    if (std::find(allMyNodes.begin(), allMyNodes.end(), n) != allMyNodes.end() &&
        std::find(next.begin(), next.end(), n) == next.end())
      next.push_back(n);

  for (Node* n : next) {
    if (groupHashTable.count(n)) continue;  // reached meanwhile through another path
    AINode r = ProcessNodeGroup(n, allMyNodes, groupHashTable);
    // A better score empties the list and then passes the equality test below, which adds the new
    // pair.
    if (r.Score > s) {
      candidates.clear();
      s = r.Score;
    }
    if (r.Score == s) candidates.push_back(r);
  }
  return PickUniform(candidates);
}

void AIController::SetupGroupNeighborPath(Node* node, NodeSet& groupNodesTable) {
  std::vector<Node*> children;
  for (Node* n : node->Neighbors())
    if (groupNodesTable.count(n) && std::find(children.begin(), children.end(), n) == children.end())
      children.push_back(n);

  // All direct neighbours are claimed before any of them is followed further. If A and B both
  // touch the top node and each other, both point at the top node rather than B at A. Erasing them
  // also keeps loops in the graph from recursing forever.
  for (Node* child : children) {
    groupNodesTable.erase(child);
    child->SetAttackDirection(node, false);
    if (m_Settings->AILog)
      Framework::Log::Info(Framework::Format("{0} | {1} Node: {2} <-- SettingNeighbor to self {3}",
                                             MatchMath::TwoDecimals(Framework::Time::TimeSinceLevelLoad()),
                                             m_Settings->AgentName, node->GetSceneObject().Name(),
                                             child->GetSceneObject().Name()));
  }
  for (Node* child : children) SetupGroupNeighborPath(child, groupNodesTable);
}

// Rates each neighbour as a target for this node and returns the best, drawn at random among
// equals. The terms add up first, and then one multiplier for the neighbour's owner scales the
// sum.
AIController::AINode AIController::ProcessNode(Node* node) {
  const AgentSettings& s = *m_Settings;
  int best = INT_MIN;
  std::vector<Node*> candidates;
  const bool randomise = s.m_AIRandomModifier + MatchMath::Lerp(m_Difficulty->AIRandomizationModifier.first,
                                                                m_Difficulty->AIRandomizationModifier.second,
                                                                m_DifficultyModifier) >
                         0;

  for (Node* n : node->Neighbors()) {
    const bool isEmpty = n->AgentID == AgentSettingsID::NONE;
    const bool isSelf = n->AgentID == m_AgentID;
    const bool isEnemy = !isEmpty && !isSelf;
    int score = 1;

    if (s.m_AIEnergyFlowPrefferenceWeight > 0 && isEnemy) {
      // Estimates the support an enemy gets: its own attack lowers h, nodes of its agent feeding
      // it raise h, and other attackers lower it. An enemy attacking elsewhere (-1.25) with one
      // further attacker (-1) has h = -2.25, which at weight 4 adds 9. A positive h adds nothing.
      float h = 0;
      if (n->AttackNode()) h = n->AttackNode() == node ? -0.75f : -1.25f;
      for (Node* m : n->Neighbors()) {
        if (m == node || m->AttackNode() != n) continue;
        h += m->AgentID == n->AgentID ? 1.f : -1.f;
      }
      score += std::max(0, MatchMath::Nearest(-h * s.m_AIEnergyFlowPrefferenceWeight));
    }
    // The same for each neighbour of this node, so it chiefly helps a full node win against others
    // in its group.
    score += MatchMath::Nearest(s.m_AIStrongSelfPrefferenceWeight * Fill(*node));
    score += MatchMath::Nearest(s.m_AIWeakTargetPrefferenceWeight * (1 - Fill(*n)));
    score += MatchMath::Nearest(s.m_AIPreferMoreConnectionsWeight * float(n->Neighbors().size()));

    // The multiplier is rounded before use: 1.4 counts as 1, and 0.4 as 0, which wipes out the sum
    // but leaves the neighbour a candidate.
    score *= isSelf ? MatchMath::Nearest(s.m_AISelfPrefferenceMultiplier) : 1;
    score *= isEmpty ? MatchMath::Nearest(s.m_AIEmptyPrefferenceMultiplier) : 1;
    score *= isEnemy ? MatchMath::Nearest(s.m_AIEnemyPrefferenceMultiplier) : 1;

    if (s.AILog) n->DebugAgent(m_AgentID, std::to_string(score));

    if (randomise) {
      // Draws below the computed score; a lower bound above it (negative spread) keeps the score.
      int lo = MatchMath::Nearest((1 - s.m_AIRandomModifier) * float(score));
      score = lo < score ? Random::Range(lo, score) : score;
    }

    if (score > best) {
      candidates.assign(1, n);
      best = score;
    } else if (score == best) {
      candidates.push_back(n);
    }
  }
  // Without neighbours the score stays INT_MIN and the target null, so any node with a higher
  // score in the group is preferred.
  Node* target = candidates.empty() ? nullptr : PickUniform(candidates);
  return AINode(node, best, target);
}

}  // namespace Ostrel::Game
