#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>

#include "graph/AgentSettingsCollection.h"
#include "graph/EdgeRunner.h"
#include "graph/EdgeRunnerContacts.h"
#include "graph/EdgeRunnerSimple.h"
#include "graph/Graph.h"
#include "graph/NodeSimple.h"
#include "graph/TemplateCache.h"
#include "platform/objects/ComponentSystem.h"
#include "platform/objects/Scene.h"
#include "platform/objects/SceneObject.h"

using namespace Ostrel::Game;
using Ostrel::Framework::ComponentSystem;
using Ostrel::Framework::SceneManager;
using Ostrel::Framework::SceneObject;

namespace {

// A 20 x 20 grid of nodes 4 apart, every node feeding its right neighbour (the last column feeds
// left, the last row also feeds down), two agents meeting in the middle columns, slow packets:
// about 2,000 packets in flight once it has run for a while.
struct BigMatch {
  AgentSettingsCollection agents;
  Graph* graph = nullptr;

  BigMatch() {
    for (auto [id, player] : {std::pair{"P", true}, std::pair{"X", false}}) {
      auto record = std::make_unique<AgentSettings>();
      record->ControlledByPlayer = player;
      agents.Add(id, std::move(record));
    }
    AgentSettingsCollection::SetOverride(&agents);
    auto packets = TemplateRef<EdgeRunner>::Of<EdgeRunnerSimple>([](SceneObject* parent) {
      auto* runner = SceneObject::Create("Packet", parent)->AddComponent<EdgeRunnerSimple>();
      runner->Speed = 1.2f;
      runner->CollisionRadius = 0.1f;
      return runner;
    });
    SceneObject::Create("TemplateCache")
        ->AddComponent<TemplateCache>(std::vector<TemplateCacheItem>{{packets, 2500, 256}});
    graph = Graph::Create("Graph");
    constexpr int SIDE = 20;
    std::vector<Node*> nodes;
    for (int y = 0; y < SIDE; ++y)
      for (int x = 0; x < SIDE; ++x) {
        Node* node =
            graph->AddNode<NodeSimple>({x * 4.f, y * 4.f}, AgentSettingsID(x < SIDE / 2 ? "P" : "X"));
        node->EnergyTemplate = packets;
        node->SetAttacksPerSecond(2);
        nodes.push_back(node);
      }
    for (int y = 0; y < SIDE; ++y)
      for (int x = 0; x < SIDE; ++x) {
        if (x + 1 < SIDE) graph->AddEdge(nodes[y * SIDE + x], nodes[y * SIDE + x + 1]);
        if (y + 1 < SIDE) graph->AddEdge(nodes[y * SIDE + x], nodes[(y + 1) * SIDE + x]);
      }
    graph->Init(false);
    for (int y = 0; y < SIDE; ++y)
      for (int x = 0; x < SIDE; ++x) {
        Node* to = x + 1 < SIDE ? nodes[y * SIDE + x + 1] : nodes[y * SIDE + x - 1];
        if (x == SIDE - 1 && y + 1 < SIDE) to = nodes[(y + 1) * SIDE + x];
        nodes[y * SIDE + x]->SetAttackDirection(to, false);
        nodes[y * SIDE + x]->Energy = 80;
      }
    for (int i = 0; i < 200; ++i) {
      Tick(0.02f);
      UpdateComponents();
    }
  }
  ~BigMatch() {
    graph->Deinit();
    AgentSettingsCollection::SetOverride(nullptr);
    SceneManager::Reset();
  }
  // The simulation's tick: every node in graph order, then the contact pass.
  void Tick(float dt) {
    for (Node* node : graph->Nodes()) node->UpdateNode(dt, 1);
    graph->ProcessRunnerContacts();
  }
  // The rest of a frame: the looks of nodes and packets, trails.
  static void UpdateComponents() {
    ComponentSystem::RunStarts();
    ComponentSystem::RunUpdates();
  }
  std::size_t InFlight() const {
    std::size_t count = 0;
    for (Node* node : graph->Nodes()) count += node->EdgeRunners().size();
    return count;
  }
};

// The simulation's tick alone. The looks still run between ticks, untimed, so the match goes on
// as in a frame (and the components' lists are compacted as they would be).
void BM_GraphTick400Nodes(benchmark::State& state) {
  BigMatch match;
  std::size_t packets = 0;
  for (auto _ : state) {
    match.Tick(0.02f);
    state.PauseTiming();
    packets += match.InFlight();
    BigMatch::UpdateComponents();
    state.ResumeTiming();
  }
  state.counters["packets"] = benchmark::Counter(double(packets), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GraphTick400Nodes)->Unit(benchmark::kMicrosecond);

// The contact pass of the same tick alone: the nodes' updates and the looks run untimed around it.
void BM_GraphContacts400Nodes(benchmark::State& state) {
  BigMatch match;
  for (auto _ : state) {
    state.PauseTiming();
    for (Node* node : match.graph->Nodes()) node->UpdateNode(0.02f, 1);
    state.ResumeTiming();
    match.graph->ProcessRunnerContacts();
    state.PauseTiming();
    BigMatch::UpdateComponents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GraphContacts400Nodes)->Unit(benchmark::kMicrosecond);

// A whole frame of the same match: the tick, then the component updates (node and packet looks,
// trails).
void BM_GraphFrame400Nodes(benchmark::State& state) {
  BigMatch match;
  std::size_t packets = 0;
  for (auto _ : state) {
    match.Tick(0.02f);
    BigMatch::UpdateComponents();
    packets += match.InFlight();
  }
  state.counters["packets"] = benchmark::Counter(double(packets), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GraphFrame400Nodes)->Unit(benchmark::kMicrosecond);

std::vector<EdgeRunnerContacts::Circle> RandomPackets(int count) {
  std::mt19937 random(3);
  std::uniform_real_distribution<float> position(0, 80), radius(0.08f, 0.15f);
  std::vector<EdgeRunnerContacts::Circle> circles;
  for (int i = 0; i < count; ++i) circles.push_back({{position(random), position(random)}, radius(random)});
  return circles;
}

// One contact pass over 10,000 packets through the grid; the speed-up over testing every pair is
// printed as a counter.
void BM_RunnerContacts10000(benchmark::State& state) {
  auto circles = RandomPackets(10000);
  EdgeRunnerContacts contacts;
  std::vector<EdgeRunnerContacts::Pair> pairs;
  auto start = std::chrono::steady_clock::now();
  long passes = 0;
  for (auto _ : state) {
    contacts.FindTouchingPairs(circles, pairs);
    benchmark::DoNotOptimize(pairs.data());
    ++passes;
  }
  double grid =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(passes);
  auto referenceStart = std::chrono::steady_clock::now();
  std::vector<EdgeRunnerContacts::Pair> reference;
  EdgeRunnerContacts::FindTouchingPairsAllPairs(circles, reference);
  double allPairs = std::chrono::duration<double>(std::chrono::steady_clock::now() - referenceStart).count();
  state.counters["pairs"] = double(pairs.size());
  state.counters["speedup"] = allPairs / grid;
}
BENCHMARK(BM_RunnerContacts10000)->Unit(benchmark::kMicrosecond);

void BM_RunnerContactsAllPairs10000(benchmark::State& state) {
  auto circles = RandomPackets(10000);
  std::vector<EdgeRunnerContacts::Pair> pairs;
  for (auto _ : state) {
    EdgeRunnerContacts::FindTouchingPairsAllPairs(circles, pairs);
    benchmark::DoNotOptimize(pairs.data());
  }
}
BENCHMARK(BM_RunnerContactsAllPairs10000)->Unit(benchmark::kMillisecond);

}  // namespace
