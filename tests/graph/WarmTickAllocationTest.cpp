#include <gtest/gtest.h>

#include "../platform/AllocationCounter.h"
#include "GraphFixture.h"
#include "graph/EdgeRunner.h"
#include "platform/objects/ComponentSystem.h"

namespace Ostrel::Game {
namespace {

// A warm match: once the pools and lists have grown to the match's size, a tick (every node, then
// the packet contacts) and the frame's component pass allocate nothing, also while packets launch,
// trade, arrive and capture.
TEST_F(GraphTest, AWarmMatchTickAllocatesNothing) {
  constexpr int SIDE = 8;
  std::vector<NodeSimple*> grid;
  for (int y = 0; y < SIDE; ++y)
    for (int x = 0; x < SIDE; ++x) grid.push_back(AddNode({x * 2.f, y * 2.f}, x < SIDE / 2 ? "P" : "X"));
  for (int y = 0; y < SIDE; ++y)
    for (int x = 0; x < SIDE; ++x) {
      if (x + 1 < SIDE) G->AddEdge(grid[y * SIDE + x], grid[y * SIDE + x + 1]);
      if (y + 1 < SIDE) G->AddEdge(grid[y * SIDE + x], grid[(y + 1) * SIDE + x]);
    }
  G->Init(false);
  // Every node pushes towards the other side: feeding inside, attacking at the front.
  for (int y = 0; y < SIDE; ++y)
    for (int x = 0; x < SIDE; ++x) {
      NodeSimple* node = grid[y * SIDE + x];
      node->SetAttacksPerSecond(3);
      node->SetAttackDirection(grid[y * SIDE + (x < SIDE / 2 ? x + 1 : x - 1)], false);
    }
  auto frame = [&] {
    Tick(0.02f);
    Framework::ComponentSystem::RunStarts();
    Framework::ComponentSystem::RunUpdates();
  };
  for (int i = 0; i < 1500; ++i) frame();

  std::uint64_t flightsBefore = 0;
  for (Node* n : G->Nodes())
    for (EdgeRunner* r : n->EdgeRunners()) flightsBefore = std::max(flightsBefore, r->FlightId());
  int capturesDuring = 0;
  G->NodeOwnershipChanged.Subscribe(
      [&](Node*, Node*, const AgentSettingsID&, const AgentSettingsID&) { ++capturesDuring; });
  long allocations = 0;
  {
    Testing::AllocationCounter counter;
    for (int i = 0; i < 500; ++i) frame();
    allocations = counter.Count();
  }
  std::uint64_t flightsAfter = 0;
  std::size_t inFlight = 0;
  for (Node* n : G->Nodes()) {
    inFlight += n->EdgeRunners().size();
    for (EdgeRunner* r : n->EdgeRunners()) flightsAfter = std::max(flightsAfter, r->FlightId());
  }
  EXPECT_EQ(allocations, 0);
  EXPECT_GT(flightsAfter - flightsBefore, 500u) << "packets kept launching";
  EXPECT_GT(inFlight, 20u);
  RecordProperty("captures", capturesDuring);
}

}  // namespace
}  // namespace Ostrel::Game
