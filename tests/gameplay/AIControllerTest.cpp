/*
 * Checks how the computer opponent scores targets, feeds its own group and times its moves, on
 * graphs of one to four nodes. A test builds nodes and edges, adjusts the difficulty or agent
 * settings, and calls Start, which initializes the graph before the controller. Energy and shields
 * are filled in after Start, so the opponent sees those values whatever the graph's own
 * initialization sets. Scores are read through the probe, while moves are read from the nodes'
 * attack targets after Update.
 */
#include <gtest/gtest.h>

#include <set>

#include "../graph/GraphFixture.h"
#include "gameplay/AIController.h"
#include "gameplay/AIDifficultySettings.h"
#include "platform/math/Random.h"

namespace Ostrel::Game {

// Reaches the opponent's single-node scoring.
class AIControllerProbe {
 public:
  static AIController::AINode Score(AIController& ai, Node* node) { return ai.ProcessNode(node); }
};

namespace {

class AIControllerTest : public GraphTest {
 protected:
  // A fixed seed makes the random waits and choices repeat from run to run.
  AIControllerTest() { Framework::Random::InitState(1234); }

  // Only turns generation off; the energy itself comes from Fill. Without this a long Update could
  // change the values a test relies on.
  NodeSimple* Full(Framework::Vector2 position, const char* owner) {
    NodeSimple* node = AddNode(position, owner);
    node->SetEnergyPerSecond(0);
    return node;
  }
  void Fill(Node* node, float energy, int shields) {
    node->Energy = energy;
    node->CurrentShields = shields;
  }
  AIController Start(const char* agent, float difficulty = 0) {
    G->Init(false);
    AIController ai;
    ai.Init(G, AgentSettingsID(agent), difficulty, Difficulty);
    return ai;
  }

  AIDifficultySettings Difficulty;
};

TEST_F(AIControllerTest, DefaultWeightsScoreThreeAgainstAnEmptyNeutralNode) {
  NodeSimple* x = Full({0, 0}, "X");
  NodeSimple* neutral = Full({2, 0}, "None");
  G->AddEdge(x, neutral);
  // Removes the random part of the score, so it can be compared exactly.
  Difficulty.AIRandomizationModifier = {0, 0};
  AIController ai = Start("X");
  Fill(x, x->MaxEnergy, x->MaxShields);
  Fill(neutral, 0, 0);
  AIController::AINode pick = AIControllerProbe::Score(ai, x);
  // Three terms of 1 each, for a full attacker and an empty target, times a neutral preference of
  // 1.
  EXPECT_EQ(pick.Score, 3);
  EXPECT_EQ(pick.Target, neutral);
}

TEST_F(AIControllerTest, AGroupFeedsTheNodeWithTheBestAttack) {
  // A - B - C of X in a line; only B touches an enemy, which is empty: B attacks, A and C feed B.
  NodeSimple* a = Full({0, 0}, "X");
  NodeSimple* b = Full({2, 0}, "X");
  NodeSimple* c = Full({4, 0}, "X");
  NodeSimple* enemy = Full({2, 2}, "P");
  G->AddEdge(a, b);
  G->AddEdge(b, c);
  G->AddEdge(b, enemy);
  AIController ai = Start("X");
  for (Node* n : {static_cast<Node*>(a), static_cast<Node*>(b), static_cast<Node*>(c)})
    Fill(n, n->MaxEnergy, 0);
  Fill(enemy, 0, 0);
  ai.Update(10);  // past the first wait
  EXPECT_EQ(a->AttackNode(), b);
  EXPECT_EQ(c->AttackNode(), b);
  EXPECT_EQ(b->AttackNode(), enemy);
}

TEST_F(AIControllerTest, EqualCandidatesAreBothChosenOverManyMoves) {
  NodeSimple* x = Full({0, 0}, "X");
  NodeSimple* left = Full({-2, 1}, "None");
  NodeSimple* right = Full({2, 1}, "None");
  G->AddEdge(x, left);
  G->AddEdge(x, right);
  AIController ai = Start("X");
  std::set<Node*> chosen;
  // If both were equally likely, 40 moves would miss one with a chance of 2 × 0.5^40, about two in
  // a trillion. The exact set also rejects a move that leaves no target.
  for (int i = 0; i < 40; ++i) {
    ai.Update(100);
    chosen.insert(x->AttackNode());
  }
  EXPECT_EQ(chosen, (std::set<Node*>{left, right}));
}

TEST_F(AIControllerTest, MultipliersBelowOneHalfRemoveThatKindOfTarget) {
  // Multipliers are rounded to whole numbers, so 0.4 becomes 0 and wipes out the score of neutral
  // targets.
  Agents.GetChild("X")->m_AIEmptyPrefferenceMultiplier = 0.4f;
  Agents.GetChild("X")->m_AIEnemyPrefferenceMultiplier = 1.5f;  // counts as 2
  NodeSimple* x = Full({0, 0}, "X");
  NodeSimple* neutral = Full({2, 0}, "None");
  NodeSimple* enemy = Full({-2, 0}, "P");
  G->AddEdge(x, neutral);
  G->AddEdge(x, enemy);
  Difficulty.AIRandomizationModifier = {0, 0};
  AIController ai = Start("X");
  Fill(x, x->MaxEnergy, x->MaxShields);
  Fill(neutral, 0, 0);
  // A full enemy earns nothing for the third term, so it can win only because the neutral's better
  // sum is multiplied by 0.
  Fill(enemy, enemy->MaxEnergy, enemy->MaxShields);
  AIController::AINode pick = AIControllerProbe::Score(ai, x);
  EXPECT_EQ(pick.Target, enemy);
  EXPECT_EQ(pick.Score, 4);  // (1 + 1 + 0) × 2; the empty neighbour scored (1 + 1 + 1) × 0
}

TEST_F(AIControllerTest, ReactionSpeedScalesTheWaitAndAnOverdueMoveHappensOnce) {
  // Equal bounds fix the random wait at 4 s before scaling.
  Agents.GetChild("X")->TimeBetweenMoves = {4, 4};
  Difficulty.ReactionSpeedModifier = {2, 0.5f};
  NodeSimple* x = Full({0, 0}, "X");
  NodeSimple* neutral = Full({2, 0}, "None");
  G->AddEdge(x, neutral);
  struct Case {
    float difficulty, wait;
  } cases[] = {{-1, 8}, {0, 8}, {0.5f, 5}, {1, 2}, {3, 2}};
  for (const Case& c : cases) {
    AIController ai = Start("X", c.difficulty);
    x->SetAttackDirection(nullptr, false);
    ai.Update(30);  // overdue by far more than one wait
    EXPECT_EQ(x->AttackNode(), neutral);
    // The full wait starts afresh; the overdue time is not carried over into further moves.
    EXPECT_FLOAT_EQ(ai.TimeToNextMove(), c.wait) << "difficulty " << c.difficulty;
    // Clears the order, so a target seen after the next Update could only come from a second move.
    x->SetAttackDirection(nullptr, false);
    ai.Update(c.wait - 0.01f);
    EXPECT_EQ(x->AttackNode(), nullptr) << "no second move before the fresh wait ends";
    G->Deinit();
  }
}

TEST_F(AIControllerTest, AnIsolatedNodeClearsItsOrderAndAnEmptySideDoesNothing) {
  NodeSimple* lone = Full({0, 0}, "X");
  NodeSimple* other = Full({5, 0}, "P");
  (void)other;
  AIController ai = Start("X");
  ai.Update(10);
  EXPECT_EQ(lone->AttackNode(), nullptr);
  AIController nobody = Start("Y");
  nobody.Update(10);  // Y has no nodes: counts down and moves without effect
  EXPECT_GT(nobody.TimeToNextMove(), 0);
}

}  // namespace
}  // namespace Ostrel::Game
