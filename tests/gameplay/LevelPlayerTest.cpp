/*
 * Plays matches on graphs of two to four nodes and checks how energy generation is scaled and how
 * a match starts, ends and is taken down. The graph is built before Init, which sets up the
 * opponents; Tick then advances time, and DeliverCapture hands a node straight to an attacker
 * without waiting for energy to flow. Both of the player's events are written into one list, so
 * comparing it checks their order as well as their content. Nodes are named by creation order, the
 * first being Node0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../graph/DeliverCapture.h"
#include "../graph/GraphFixture.h"
#include "gameplay/AIDifficultySettings.h"
#include "gameplay/LevelPlayer.h"

namespace Ostrel::Game {
namespace {

class LevelPlayerTest : public GraphTest {
 protected:
  LevelPlayerTest() {
    Player = Framework::SceneObject::Create("LevelPlayer")->AddComponent<LevelPlayer>();
    // The player is given the address, so tests can still change Difficulty before they call Init.
    Player->SetDifficultySettings(&Difficulty);
    Player->GameOver.Subscribe([this](bool won, Node* final, Node* from) {
      Events.push_back(std::string("GameOver ") + (won ? "won " : "lost ") + final->GetSceneObject().Name() +
                       " from " + from->GetSceneObject().Name());
    });
    Player->PlayerNodeChanged.Subscribe([this](Node* node, bool won) {
      Events.push_back(std::string(won ? "gained " : "lost ") + node->GetSceneObject().Name());
    });
  }

  // No generation, so ownership changes only through the captures a test delivers.
  NodeSimple* Quiet(Framework::Vector2 position, const char* owner) {
    NodeSimple* node = AddNode(position, owner);
    node->SetEnergyPerSecond(0);
    return node;
  }

  AIDifficultySettings Difficulty;
  LevelPlayer* Player = nullptr;
  std::vector<std::string> Events;
};

TEST_F(LevelPlayerTest, EnemyGenerationFollowsTheClampedDifficulty) {
  Difficulty.EnemyEnergyGenerationModifier = {0.5f, 1.5f};
  Quiet({0, 0}, "P");
  Quiet({2, 0}, "X");
  G->AddEdge(G->Nodes()[0], G->Nodes()[1]);
  struct Case {
    // The factor goes from 0.5 to 1.5 with the difficulty held within 0 to 1: halfway gives 1,
    // while -0.5 and 2 give the end values.
    float difficulty, factor;
  } cases[] = {{-0.5f, 0.5f}, {0, 0.5f}, {0.5f, 1}, {1, 1.5f}, {2, 1.5f}};
  for (const Case& c : cases) {
    Player->Init(G, c.difficulty, false);
    EXPECT_FLOAT_EQ(Player->EnemyEnergyGenerationModifier(), c.factor) << c.difficulty;
    Player->Deinit();
  }
}

TEST_F(LevelPlayerTest, PlayerNodesGenerateAtFullRateWhateverTheDifficulty) {
  // Equal bounds make the enemy factor 0.5 at any difficulty.
  Difficulty.EnemyEnergyGenerationModifier = {0.5f, 0.5f};
  NodeSimple* p = AddNode({0, 0}, "P");
  NodeSimple* x = AddNode({2, 0}, "X");
  G->AddEdge(p, x);
  Player->Init(G, 0, false);
  p->Energy = x->Energy = 10;
  Player->Tick(0.5f);
  EXPECT_FLOAT_EQ(p->Energy, 10 + p->EnergyPerSecond() * 0.5f);
  // Half a second at half rate: the enemy gains 0.25 s worth of energy, the player's node 0.5 s.
  EXPECT_FLOAT_EQ(x->Energy, 10 + x->EnergyPerSecond() * 0.5f * 0.5f);
}

TEST_F(LevelPlayerTest, TheTimeMultiplierEntersTwice) {
  NodeSimple* p = AddNode({0, 0}, "P");
  NodeSimple* x = Quiet({2, 0}, "X");
  G->AddEdge(p, x);
  Player->SetTimeMultiplier(2);
  Player->Init(G, 0, false);
  p->Energy = 10;
  Player->Tick(0.1f);
  // 0.1 s × 2 × 2 = 0.4 s worth of generation.
  EXPECT_FLOAT_EQ(p->Energy, 10 + p->EnergyPerSecond() * 0.4f);
}

TEST_F(LevelPlayerTest, WinningTakesTheLastOpponentAndEndsOnce) {
  NodeSimple* p = Quiet({0, 0}, "P");
  NodeSimple* x = Quiet({2, 0}, "X");
  NodeSimple* y = Quiet({0, 2}, "Y");
  NodeSimple* n = Quiet({-2, 0}, "None");
  G->AddEdge(p, x);
  G->AddEdge(p, y);
  G->AddEdge(p, n);
  G->AddEdge(x, y);
  Player->Init(G, 0, false);
  EXPECT_FALSE(Player->GameStarted);
  Player->Tick(0);
  EXPECT_TRUE(Player->GameStarted) << "even a tick of no time starts the match";
  // One controller each for X and Y; the player and the neutral node get none.
  EXPECT_EQ(Player->AIControllers().size(), 2u);

  DeliverCapture(p, x);
  // X has no node left, but Y still holds one, so the match goes on.
  EXPECT_FALSE(Player->Finished);
  DeliverCapture(p, y);
  EXPECT_TRUE(Player->Finished);
  EXPECT_TRUE(Player->PlayerWon);
  DeliverCapture(p, n);  // neutral nodes left over do not matter, and the end is not raised again
  // The deciding capture raises GameOver before its own node change, so a listener hears of the
  // end first. The capture after the end is still reported as gained.
  EXPECT_EQ(Events, (std::vector<std::string>{"gained Node1", "GameOver won Node2 from Node0", "gained Node2",
                                              "gained Node3"}));
}

TEST_F(LevelPlayerTest, LosingTheLastNodeEndsAtOnceEvenWithTwoOpponentsLeft) {
  NodeSimple* p = Quiet({0, 0}, "P");
  NodeSimple* x = Quiet({2, 0}, "X");
  NodeSimple* y = Quiet({0, 2}, "Y");
  G->AddEdge(p, x);
  G->AddEdge(x, y);
  Player->Init(G, 0, false);
  DeliverCapture(x, p);
  EXPECT_TRUE(Player->Finished);
  EXPECT_FALSE(Player->PlayerWon);
  DeliverCapture(y, x);  // between opponents after the end: nothing is raised
  EXPECT_EQ(Events, (std::vector<std::string>{"GameOver lost Node0 from Node1", "lost Node0"}));
}

// With only a neutral node beside the player there is no opponent, so Init itself marks the match
// as won. No event is raised, so a caller has to look at Finished after Init.
TEST_F(LevelPlayerTest, ALevelThatCannotBePlayedIsFinishedSilentlyAtInit) {
  Quiet({0, 0}, "P");
  Quiet({2, 0}, "None");
  G->AddEdge(G->Nodes()[0], G->Nodes()[1]);
  Player->Init(G, 0, false);
  EXPECT_TRUE(Player->Finished);
  EXPECT_TRUE(Player->PlayerWon);
  EXPECT_TRUE(Player->AIControllers().empty());
  EXPECT_TRUE(Events.empty());
}

TEST_F(LevelPlayerTest, DeinitLetsGoOfTheGraph) {
  NodeSimple* p = Quiet({0, 0}, "P");
  NodeSimple* x = Quiet({2, 0}, "X");
  G->AddEdge(p, x);
  Player->Init(G, 0, false);
  Player->Deinit();
  EXPECT_TRUE(Player->AIControllers().empty());
  // A listener left behind would let the graph call into a player that has already let go of it.
  EXPECT_FALSE(G->NodeOwnershipChanged.HasListeners());
}

}  // namespace
}  // namespace Ostrel::Game
