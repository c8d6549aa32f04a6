/*
 * Checks how a graph node gains, spends and loses energy, launches packets at a neighbour, loses
 * and regrows shields, and changes owner. Most tests build two joined nodes with Pair, then
 * advance time with Tick; Hit launches a packet from A and finishes it at once, so its effect on B
 * can be read without waiting for the flight. Expected values are worked out by hand from the
 * launch, damage and regrowth rules. Nodes must be joined and the graph initialised before orders
 * are given, because an order to a node that is not a neighbour is ignored.
 */
#include <gtest/gtest.h>

#include "GraphFixture.h"
#include "graph/EdgeRunner.h"

namespace Ostrel::Game {
namespace {

// The sum is capped at 160, then half of the part of the gain lying above 80 is taken off. So 75 +
// 10 = 85 loses half of 5 and gives 82.5, while 160 + 45 is capped to 160 and loses 22.5, ending
// at 137.5: a gain at the cap lowers the energy.
TEST(NodeEnergy, GainsAreCappedThenDampedAboveOverdrive) {
  struct Case {
    float start, gain, expected;
  } cases[] = {{100, 10, 105}, {75, 10, 82.5f},   {150, 10, 155}, {155, 10, 155},
               {160, 10, 155}, {160, 45, 137.5f}, {0, 5, 5},      {79, 0.5f, 79.5f}};
  for (const Case& c : cases) {
    NodeSimple node;
    node.Energy = c.start;
    node.AddEnergyForTest(c.gain);
    EXPECT_FLOAT_EQ(node.Energy, c.expected) << c.start << " + " << c.gain;
  }
}

class NodeTest : public GraphTest {
 protected:
  // Two neighbours 3 apart, A (owner a) and B (owner b), initialised, making no energy.
  void Pair(const char* a, const char* b) {
    A = AddNode({0, 0}, a);
    B = AddNode({3, 0}, b);
    A->SetEnergyPerSecond(0);
    B->SetEnergyPerSecond(0);
    G->AddEdge(A, B);
    G->Init(false);
  }
  // A packet of `energy` from A that has just reached B.
  void Hit(float energy) {
    A->Energy = energy;
    // Below 80 energy a launch carries just the minimum, so the minimum is raised to the whole
    // amount. With the usual 5, Hit(21) would deliver 5 instead of 21.
    A->SetMinAttackEnergy(energy);
    A->SetAttackDirection(B, false);
    Tick(1.f);  // a whole launch period: the previous launch never holds this one back
    // A failed ASSERT leaves only this helper; the calling test still runs its own checks.
    ASSERT_FALSE(A->EdgeRunners().empty());
    // Launches are appended, so the last packet is the new one. Finish applies the arrival
    // immediately, with no further tick.
    A->EdgeRunners().back()->Finish();
  }
  // Null until Pair or the test itself assigns them; Hit needs both.
  NodeSimple* A = nullptr;
  NodeSimple* B = nullptr;
};

TEST_F(NodeTest, LaunchAt160SendsFortyFiveAndTheNextLaunchIsOneSecondLater) {
  Pair("P", "X");
  A->SetEnergyPerSecond(0);
  A->Energy = 160;
  A->SetAttackDirection(B, false);
  Tick(0.1f);
  ASSERT_EQ(A->EdgeRunners().size(), 1u);
  // The minimum plus half the energy above 80: 5 + (160 - 80) * 0.5 = 45.
  EXPECT_FLOAT_EQ(A->EdgeRunners()[0]->Energy, 45);
  EXPECT_FLOAT_EQ(A->Energy, 115);
  Tick(0.1f, 9);
  EXPECT_EQ(A->EdgeRunners().size(), 1u) << "0.9 s after the launch";
  Tick(0.1f);
  EXPECT_EQ(A->EdgeRunners().size(), 2u) << "1.0 s after the launch";
  EXPECT_FLOAT_EQ(A->EdgeRunners()[1]->Energy, 5 + (115 - 80) * 0.5f);
}

TEST_F(NodeTest, HeldBackLaunchHappensInTheFirstTickWithEnoughEnergy) {
  Pair("P", "X");
  A->SetEnergyPerSecond(1);
  A->Energy = 4.9f;
  A->SetAttackDirection(B, false);
  Tick(0.05f);  // 4.95
  EXPECT_TRUE(A->EdgeRunners().empty());
  // Waiting for energy does not restart the launch countdown. It stays at 0, so the launch comes
  // in the very tick that brings the energy to 5.
  EXPECT_EQ(A->AttackDelay(), 0);
  Tick(0.1f);  // 5.05
  ASSERT_EQ(A->EdgeRunners().size(), 1u);
  EXPECT_NEAR(A->Energy, 0.05f, 1e-5f);
  // Exactly the minimum launches too and leaves nothing.
  B->Energy = 5;
  B->SetAttackDirection(A, false);
  Tick(0.01f);
  ASSERT_EQ(B->EdgeRunners().size(), 1u);
  EXPECT_EQ(B->Energy, 0);
}

// Each shield absorbs up to 10 and is lost even to a smaller packet. 15 uses up two shields (10,
// then 5); 25 against one shield leaves 15, taking energy from 20 to 5. Damage equal to the energy
// leaves the node at 0 with its owner unchanged.
TEST_F(NodeTest, PacketsWearDownShieldsThenEnergy) {
  struct Case {
    float packet;
    int shields;
    float energy;
    int shieldsLeft;
    float energyLeft;
  } cases[] = {
      {3, 2, 20, 1, 20}, {15, 2, 20, 0, 20}, {20, 0, 20, 0, 0}, {25, 1, 20, 0, 5}, {10, 1, 20, 0, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.packet);
    // Every case gets a new scene, cache and graph, in that order, before Pair points A and B at
    // new nodes.
    Framework::SceneManager::Reset();
    AgentSettingsCollection::SetOverride(&Agents);
    Cache = Framework::SceneObject::Create("TemplateCache")
                ->AddComponent<TemplateCache>(std::vector<TemplateCacheItem>{{Packets, 2, 2}});
    G = Graph::Create("Graph");
    Pair("P", "X");
    B->MaxShields = c.shields;
    B->CurrentShields = c.shields;
    B->Energy = c.energy;
    Hit(c.packet);
    EXPECT_EQ(B->CurrentShields, c.shieldsLeft);
    EXPECT_FLOAT_EQ(B->Energy, c.energyLeft);
    EXPECT_EQ(B->AgentID.GetID(), "X");
  }
}

TEST_F(NodeTest, CaptureTakesTheSurplusAndReportsTheLauncher) {
  Pair("P", "X");
  NodeSimple* C = AddNode({3, 3}, "X");
  G->AddEdge(B, C);
  G->Init(false);
  B->ShieldsAfterCapture = 2;
  B->Energy = 20;
  // If B launched in Hit's tick it would send 5 and drop to 15, making the surplus 6 instead of 1.
  B->SetMinAttackEnergy(100);  // holds its order without launching
  B->SetAttackDirection(C, false);
  std::vector<std::string> seen;
  G->NodeOwnershipChanged.Subscribe(
      [&](Node* node, Node* from, const AgentSettingsID& original, const AgentSettingsID& now) {
        EXPECT_EQ(node, B);
        EXPECT_EQ(from, A);
        seen.push_back(original.GetID() + ">" + now.GetID());
      });
  int attackChanges = 0;
  B->OnAttackChanged.Subscribe([&] { ++attackChanges; });
  Hit(21);
  // Comparing the whole list also proves that the event was raised exactly once.
  EXPECT_EQ(seen, std::vector<std::string>{"X>P"});
  EXPECT_EQ(B->AgentID.GetID(), "P");
  EXPECT_FLOAT_EQ(B->Energy, 1);
  EXPECT_EQ(B->CurrentShields, 2);
  EXPECT_EQ(B->AttackNode(), nullptr);
  EXPECT_EQ(attackChanges, 0) << "a capture clears the order without the event";
  EXPECT_FLOAT_EQ(B->VisualsUpdateDelay(), 0.1f);
  // The capture leaves a full regrowth period to run, at 0.6 shields per second.
  EXPECT_FLOAT_EQ(B->ShieldRegenDelay(), 1 / 0.6f);
}

TEST_F(NodeTest, FriendlyPacketsAddEnergyThroughTheDampedGain) {
  Pair("P", "P");
  B->Energy = 150;
  Hit(10);
  // Half of the 10 is lost above 80, as with any other gain.
  EXPECT_FLOAT_EQ(B->Energy, 155);
  B->Energy = 160;
  Hit(45);
  EXPECT_FLOAT_EQ(B->Energy, 137.5f);
}

// A stand-in for the node looks that records when the hooks run.
class RecordingNode : public NodeSimple {
 public:
  std::vector<std::string> Calls;
  void UpdateAgentVisual(bool init) override { Calls.push_back(init ? "agent(init)" : "agent"); }
  void UpdateAnimations(float) override { Calls.push_back("animate"); }
};

TEST_F(NodeTest, CapturedNodeIsStillForATenthOfASecond) {
  A = AddNode({0, 0}, "P");
  auto* recording = G->AddNode<RecordingNode>({3, 0}, AgentSettingsID("X"));
  // Pair is not used here because B must be a RecordingNode, so its packet template is set by
  // hand.
  recording->EnergyTemplate = Packets;
  B = recording;
  G->AddEdge(A, B);
  G->Init(false);
  B->Energy = 0;
  B->SetEnergyPerSecond(0);
  Hit(10);
  ASSERT_EQ(B->AgentID.GetID(), "P");
  Graph::BringLooksUpToDate();  // the frame of the capture is drawn
  // Drops the calls made by the capture itself, so that what follows shows only the still period.
  recording->Calls.clear();
  B->SetEnergyPerSecond(100);
  float energy = B->Energy;
  Tick(0.04f, 2);  // 0.08 s: still, even in a drawn frame
  Graph::BringLooksUpToDate();
  EXPECT_FLOAT_EQ(B->Energy, energy);
  EXPECT_TRUE(recording->Calls.empty());
  // 0.02 s of the 0.1 s is left. This tick uses it up and its remaining time is not spent on
  // energy; the next one yields 100 * 0.04 = 4.
  Tick(0.04f);  // the countdown ends: looks refresh, nothing else
  Graph::BringLooksUpToDate();
  EXPECT_FLOAT_EQ(B->Energy, energy);
  EXPECT_EQ(recording->Calls, std::vector<std::string>{"agent"});
  Tick(0.04f);  // acting again: it animates in the next drawn frame
  Graph::BringLooksUpToDate();
  EXPECT_FLOAT_EQ(B->Energy, energy + 4);
  EXPECT_EQ(recording->Calls.back(), "animate");
}

TEST_F(NodeTest, ShieldsComeBackOnePerPeriodAndFullShieldsHoldTheCountdown) {
  Pair("P", "X");
  A->MaxShields = 2;
  A->CurrentShields = 2;
  A->ShieldsPerSecond = 1;
  G->Init(false);
  Tick(0.25f, 3);
  EXPECT_FLOAT_EQ(A->ShieldRegenDelay(), 1) << "full shields: the countdown stands";
  // Set directly, without a hit. The countdown starts from the full 1 s because it stood still
  // while shields were full.
  A->CurrentShields = 0;
  Tick(0.25f, 3);
  EXPECT_EQ(A->CurrentShields, 0);
  Tick(0.25f);  // a whole period after losing them
  EXPECT_EQ(A->CurrentShields, 1);
  EXPECT_FLOAT_EQ(A->ShieldRegenDelay(), 1);
  Tick(0.3f, 3);  // 0.9 s
  EXPECT_EQ(A->CurrentShields, 1);
  Tick(0.3f);  // 1.2 s: the second shield, then the countdown resets
  EXPECT_EQ(A->CurrentShields, 2);
  // The 0.2 s overshoot is not carried over: the delay is 1, not 0.8.
  EXPECT_FLOAT_EQ(A->ShieldRegenDelay(), 1);
  B->MaxShields = 0;
  float before = B->ShieldRegenDelay();
  // Two seconds, longer than the 1 / 0.6 s period, so a running countdown would have shown itself.
  Tick(0.5f, 4);
  EXPECT_EQ(B->ShieldRegenDelay(), before) << "without shields the countdown never moves";
}

TEST_F(NodeTest, ZeroTimeChangesNothing) {
  Pair("P", "X");
  A->Energy = 50;
  A->SetAttackDirection(B, false);
  Tick(0.1f);
  A->EdgeRunners()[0]->Finish();
  // A finished packet is queued for removal but stays in EdgeRunners until a tick with time in it
  // clears the queue.
  ASSERT_EQ(A->EdgeRunnersToDestroy().size(), 1u);
  Tick(0);
  EXPECT_EQ(A->EdgeRunnersToDestroy().size(), 1u);
  EXPECT_EQ(A->EdgeRunners().size(), 1u);
  EXPECT_FLOAT_EQ(A->Energy, 45);
  Tick(0.1f);
  EXPECT_TRUE(A->EdgeRunnersToDestroy().empty());
}

TEST_F(NodeTest, OrdersGoOnlyToNeighboursAndFriendsNeverFeedEachOther) {
  Pair("P", "P");
  NodeSimple* far = AddNode({9, 9}, "P");
  G->Init(false);
  int aChanges = 0, bChanges = 0;
  A->OnAttackChanged.Subscribe([&] { ++aChanges; });
  B->OnAttackChanged.Subscribe([&] { ++bChanges; });
  // The last argument picks the kind of order: false sets it now, true only stores a plan for
  // ApplyAttackPlan.
  A->SetAttackDirection(far, false);
  A->SetAttackDirection(far, true);
  EXPECT_EQ(A->AttackNode(), nullptr);
  EXPECT_EQ(A->AttackPlanNode(), nullptr);
  EXPECT_EQ(aChanges, 0);
  A->SetAttackDirection(B, false);
  B->SetAttackDirection(A, false);
  EXPECT_EQ(A->AttackNode(), nullptr);
  EXPECT_EQ(B->AttackNode(), A);
  // One change for A's own order and one when B's opposite order cancelled it. Between friends the
  // newer order wins.
  EXPECT_EQ(aChanges, 2);
  EXPECT_EQ(bChanges, 1);
  A->SetAttackDirection(B, true);
  EXPECT_EQ(aChanges, 2) << "plans raise nothing";
  EXPECT_TRUE(A->ApplyAttackPlan());
  EXPECT_EQ(A->AttackNode(), B);
  EXPECT_EQ(B->AttackNode(), nullptr);
  EXPECT_EQ(A->AttackPlanNode(), nullptr);
  // The plan was used up by the first call, so nothing is left to apply.
  EXPECT_FALSE(A->ApplyAttackPlan());
}

TEST_F(NodeTest, OrdersAimedAtANodeSurviveItsCapture) {
  // F feeds B (both X); P's node A attacks B. After A captures B, F attacks it and A feeds it.
  Pair("P", "X");
  NodeSimple* F = AddNode({6, 0}, "X");
  G->AddEdge(B, F);
  G->Init(false);
  F->SetAttackDirection(B, false);
  F->SetEnergyPerSecond(0);
  // With no energy F cannot launch during Hit, which keeps its later packet the only one in its
  // list.
  F->Energy = 0;
  B->Energy = 0;
  Hit(8);
  ASSERT_EQ(B->AgentID.GetID(), "P");
  EXPECT_EQ(A->AttackNode(), B);
  EXPECT_EQ(F->AttackNode(), B);
  ASSERT_FLOAT_EQ(B->Energy, 8);
  ASSERT_EQ(B->CurrentShields, 1);
  F->Energy = 5;
  Tick(1.f);
  ASSERT_EQ(F->EdgeRunners().size(), 1u);
  F->EdgeRunners()[0]->Finish();
  // The one shield left by the capture absorbs all 5, so the energy stays at 8.
  EXPECT_EQ(B->CurrentShields, 0) << "F's packet now attacks";
  EXPECT_FLOAT_EQ(B->Energy, 8);
  A->Energy = 6;
  A->SetMinAttackEnergy(6);
  Tick(1.f);
  ASSERT_FALSE(A->EdgeRunners().empty());
  A->EdgeRunners().back()->Finish();
  EXPECT_FLOAT_EQ(B->Energy, 14) << "A's packet now feeds";
}

// The radii 1.5 + 1 equal the distance 2.5, so the launch point on A's rim, x = 1.5, is already on
// B's rim and the packet has no way to go.
TEST_F(NodeTest, FirstTickArrivalWhenTheRadiiSpanTheGap) {
  A = AddNode({0, 0}, "P", 1.5f);
  B = AddNode({2.5f, 0}, "P", 1.f);
  G->AddEdge(A, B);
  G->Init(false);
  A->SetAttackDirection(B, false);
  Tick(0.02f);
  ASSERT_EQ(A->EdgeRunners().size(), 1u);
  EdgeRunner* runner = A->EdgeRunners()[0];
  EXPECT_FALSE(runner->ReachedEndNode()) << "launched at the end of the tick, after the packets moved";
  Framework::Vector2 launchedAt = runner->Position();
  EXPECT_FLOAT_EQ(launchedAt.x, 1.5f);
  Tick(0.02f);
  EXPECT_TRUE(runner->ReachedEndNode());
  EXPECT_EQ(runner->Position(), launchedAt) << "it arrives without moving";
}

}  // namespace
}  // namespace Ostrel::Game
