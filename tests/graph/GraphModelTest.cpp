/*
 * Checks the graph model: agent ids compare by text, Init derives energies, neighbours, bounds and
 * the agents in play from the nodes and edges, and captures, removals and Deinit keep that state
 * consistent. Graphs are built through the shared fixture, where edges name nodes added earlier.
 * Init can run again on a graph that has grown, and it starts the derived state over. Captures are
 * made by launching a packet in a tick and finishing it by hand.
 */
#include <gtest/gtest.h>

#include "GraphFixture.h"
#include "graph/Edge.h"
#include "graph/EdgeRunner.h"
#include "platform/render/LineRenderer.h"
#include "platform/text/Log.h"

#include <cmath>

namespace Ostrel::Game {
namespace {

using Framework::LogLevel;
using Framework::RecordingLogSink;

// Keeps the order, so comparing with a list of strings also checks the order of the agents.
std::vector<std::string> Ids(const std::vector<AgentSettingsID>& agents) {
  std::vector<std::string> ids;
  for (auto& a : agents) ids.push_back(a.GetID());
  return ids;
}

TEST(AgentSettingsIDTest, SameAgentExactlyWhenTheTextsMatch) {
  // The second text is put together at run time and has its own storage, so equality has to
  // compare characters, not addresses.
  AgentSettingsID a("None"), b(std::string("No") + "ne");
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a == AgentSettingsID::NONE);
  EXPECT_FALSE(AgentSettingsID("none") == AgentSettingsID::NONE);
}

TEST_F(GraphTest, InitGivesStartEnergiesNeighboursAndAgentsInPlay) {
  NodeSimple* x = AddNode({4, -1}, "X");
  NodeSimple* p = AddNode({0, 0}, "P");
  NodeSimple* n = AddNode({2, 3}, "None");
  NodeSimple* p2 = AddNode({1, 0}, "P");
  G->AddEdge(p, n);
  G->AddEdge(x, p);
  G->AddEdge(n, p);  // the same pair: nothing new
  G->AddEdge(p, p2);
  ASSERT_EQ(G->Edges().size(), 3u);
  EXPECT_EQ(G->Edges()[2]->Name(), "Edge2");

  // With true the player's nodes start at 40, with false at 10 as below. The opponent gets 10 here
  // and the neutral node 0.
  G->Init(true);
  EXPECT_EQ(x->Energy, 10);
  EXPECT_EQ(p->Energy, 40);
  EXPECT_EQ(p2->Energy, 40);
  EXPECT_EQ(n->Energy, 0);
  // Neighbours follow the order in which edges were added, whichever end the node was on.
  EXPECT_EQ(p->Neighbors(), (std::vector<Node*>{n, x, p2}));
  EXPECT_EQ(n->Neighbors(), (std::vector<Node*>{p}));
  // Agents come in the order of their first node, each once; the neutral side is left out.
  EXPECT_EQ(Ids(G->ActiveAgents), (std::vector<std::string>{"X", "P"}));
  // Nodes span x from 0 to 4 and y from -1 to 3, which puts the centre at (2, 1). One unit of
  // margin on each side makes 4 into 6.
  EXPECT_FLOAT_EQ(G->GraphBounds.center.x, 2);
  EXPECT_FLOAT_EQ(G->GraphBounds.center.y, 1);
  EXPECT_FLOAT_EQ(G->GraphBounds.size.x, 6);
  EXPECT_FLOAT_EQ(G->GraphBounds.size.y, 6);
  EXPECT_FLOAT_EQ(G->GraphBounds.size.z, 2);

  // Again: everything redone, no duplicates.
  p->Energy = 99;
  G->Init(false);
  EXPECT_EQ(p->Energy, 10);
  EXPECT_EQ(p->Neighbors().size(), 3u);
  EXPECT_EQ(G->ActiveAgents.size(), 2u);
  // A second Init must not subscribe twice, or one capture would be handled twice.
  EXPECT_EQ(x->OwnerChanged.ListenerCount(), 1u);
}

TEST_F(GraphTest, SingleNodeBoundsAndAPlayerAlone) {
  AddNode({0, 0}, "P");
  AddNode({0, 0}, "None");
  G->Init(false);
  EXPECT_EQ(Ids(G->ActiveAgents), std::vector<std::string>{"P"});
  EXPECT_EQ(G->GraphBounds.center, Framework::Vector3());
  EXPECT_EQ(G->GraphBounds.size, Framework::Vector3(2, 2, 2));
}

TEST_F(GraphTest, EdgeSitsAtTheMidpointAndReportsMissingData) {
  NodeSimple* a = AddNode({1, 1}, "P");
  NodeSimple* b = AddNode({3, 5}, "X");
  G->AddEdge(a, b);
  Edge* edge = G->Edges()[0];
  EXPECT_EQ(edge->GetSceneObject().LocalPosition(), Framework::Vector3(2, 3));
  // Line ends are relative to the edge's own position: (1, 1) minus the midpoint (2, 3) is (-1,
  // -2).
  EXPECT_EQ(edge->Lines[0]->Start, Framework::Vector3(-1, -2));
  EXPECT_EQ(edge->Lines[0]->End, Framework::Vector3(1, 2));
  EXPECT_TRUE(edge->HasNodes(b, a));
  EXPECT_TRUE(edge->ContainsNode(b));

  RecordingLogSink log;
  edge->Nodes = {nullptr, nullptr};
  edge->UpdateEdgeLine();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Edge Edge0 missing data!"));
  EXPECT_EQ(edge->GetSceneObject().LocalPosition(), Framework::Vector3(2, 3)) << "left where it is";
}

TEST_F(GraphTest, RemovingEdgesAndNodes) {
  NodeSimple* a = AddNode({0, 0}, "P");
  NodeSimple* b = AddNode({1, 0}, "X");
  NodeSimple* c = AddNode({2, 0}, "X");
  G->AddEdge(a, b);
  G->AddEdge(b, c);
  G->AddEdge(c, a);
  EXPECT_FALSE(G->RemoveEdge(a, a));
  // Added as b to c and removed as c to b: the direction does not matter.
  EXPECT_TRUE(G->RemoveEdge(c, b));
  EXPECT_EQ(G->Edges().size(), 2u);
  // Both remaining edges touch a, so they go with it.
  G->RemoveNode(a);
  EXPECT_TRUE(G->Edges().empty());
  EXPECT_EQ(G->Nodes(), (std::vector<Node*>{b, c}));
}

TEST_F(GraphTest, LosingTheLastNodeRemovesTheAgentAndMarksAllItsPackets) {
  // X owns x1 and x2; x2 is captured first (its packet toward p keeps flying), then x1.
  NodeSimple* p = AddNode({0, 0}, "P");
  // Ten units from p, so packets at speed 2 are still under way when the captures below happen.
  NodeSimple* x1 = AddNode({10, 0}, "X");
  NodeSimple* x2 = AddNode({0, 10}, "X");
  NodeSimple* y = AddNode({10, 10}, "Y");
  G->AddEdge(p, x1);
  G->AddEdge(p, x2);
  G->AddEdge(y, x1);
  G->Init(false);
  x2->SetAttackDirection(p, false);
  x1->SetAttackDirection(p, false);
  y->SetMinAttackEnergy(100);
  Tick(0.1f);
  ASSERT_EQ(x1->EdgeRunners().size(), 1u);
  ASSERT_EQ(x2->EdgeRunners().size(), 1u);

  std::vector<std::string> activeWhenTold;
  // Copies the agents at the moment listeners are told, which shows that the list is already
  // updated by then.
  G->NodeOwnershipChanged.Subscribe([&](Node*, Node*, const AgentSettingsID&, const AgentSettingsID&) {
    activeWhenTold = Ids(G->ActiveAgents);
  });
  // Gives p exactly the energy one packet needs, launches it in a tick and finishes it at once
  // instead of waiting for the flight.
  auto capture = [&](Node* target) {
    p->Energy = 50;
    p->SetMinAttackEnergy(50);
    p->SetAttackDirection(target, false);
    Tick(1.f);
    p->EdgeRunners().back()->Finish();
  };
  capture(x2);
  ASSERT_EQ(x2->AgentID.GetID(), "P");
  EXPECT_EQ(activeWhenTold, (std::vector<std::string>{"P", "X", "Y"}));
  EXPECT_TRUE(x2->EdgeRunnersToDestroy().empty()) << "X still has a node";
  capture(x1);
  EXPECT_EQ(activeWhenTold, (std::vector<std::string>{"P", "Y"}));
  EXPECT_EQ(x1->EdgeRunnersToDestroy().size(), x1->EdgeRunners().size());
  ASSERT_FALSE(x2->EdgeRunners().empty());
  EXPECT_EQ(x2->EdgeRunnersToDestroy().size(), x2->EdgeRunners().size())
      << "also the packets of a launcher that changed owner";

  // Capturing a neutral node removes nobody.
  NodeSimple* n = AddNode({-3, 0}, "None");
  G->AddEdge(p, n);
  // Takes in the new node and edge; the agents are counted only after this, since Init rebuilds
  // the list.
  G->Init(false);
  std::size_t before = G->ActiveAgents.size();
  capture(n);
  EXPECT_EQ(n->AgentID.GetID(), "P");
  EXPECT_EQ(G->ActiveAgents.size(), before);
}

TEST_F(GraphTest, DeinitReturnsEveryPacketAtOnce) {
  NodeSimple* p = AddNode({0, 0}, "P");
  NodeSimple* x = AddNode({30, 0}, "X");
  G->AddEdge(p, x);
  G->Init(false);
  p->SetAttackDirection(x, false);
  // Three launches, one per tick; 30 units is too far for a packet to arrive within three seconds.
  Tick(1.f, 3);
  ASSERT_EQ(p->EdgeRunners().size(), 3u);
  std::size_t waiting = Cache->CachedCount(Framework::KeyOf<EdgeRunnerSimple>());
  G->Deinit();
  EXPECT_TRUE(p->EdgeRunners().empty());
  // The three packets are back in the cache right after Deinit, with no further tick.
  EXPECT_EQ(Cache->CachedCount(Framework::KeyOf<EdgeRunnerSimple>()), waiting + 3);
  EXPECT_EQ(p->OwnerChanged.ListenerCount(), 0u);
}

}  // namespace
}  // namespace Ostrel::Game
