#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>

#include "gameplay/AIController.h"
#include "gameplay/AIDifficultySettings.h"
#include "gameplay/LevelPlayer.h"
#include "gameplay/MatchRecorder.h"
#include "graph/AgentSettingsCollection.h"
#include "graph/Graph.h"
#include "graph/Node.h"
#include "graph/NodeSimple.h"
#include "harness/HeadlessMatch.h"
#include "harness/LevelWorld.h"
#include "platform/math/Random.h"
#include "platform/objects/Scene.h"
#include "platform/objects/SceneObject.h"
#include "platform/text/Log.h"

using namespace Ostrel::Game;
using Ostrel::Framework::SceneManager;
using Clock = std::chrono::steady_clock;

namespace {

constexpr float FRAME = 1.f / 60;
// The boards, by file (bench/boards/), so that reordering or growing the catalogue leaves them as
// they are. The largest catalogue level when it was chosen: 38 nodes, four sides (entry 28).
const std::string LARGEST_CATALOGUE_BOARD = std::string(KORVANE_BENCH_BOARDS) + "/big-28213.json";
// The largest endless level among numbers 30 to 130 when it was chosen: 48 nodes, 82 edges.
const std::string LARGE_ENDLESS_BOARD = std::string(KORVANE_BENCH_BOARDS) + "/endless-48.json";
// An endless level the bot plays to its end.
const std::string ENDLESS_BOARD = std::string(KORVANE_BENCH_BOARDS) + "/endless-30.json";

void Quiet() {
  Ostrel::Framework::Log::SetStderrLevel(Ostrel::Framework::LogLevel::Warning);
}

std::size_t InFlight(const Graph& graph) {
  std::size_t count = 0;
  for (const Node* node : graph.Nodes()) count += node->EdgeRunners().size();
  return count;
}

// Match ticks of a level the bot plays, from 40 s to 90 s of match time, while both sides have
// orders and packets in flight. The engine frame between ticks (input, the bot, looks) is not timed.
// With `recorded`, the match is recorded from its start, as the window records every match.
void MidMatchTick(benchmark::State& state, const std::string& board, bool recorded = false) {
  Quiet();
  Ostrel::Framework::Random::InitState(11);
  LevelWorld world;
  MatchRecorder recorder;
  HeadlessMatch match(world, board, 0);
  if (recorded) match.Record(recorder);
  for (int frame = 0; frame < 40 * 60; ++frame) match.Frame(FRAME, FRAME, true);
  std::size_t packets = 0;
  for (auto _ : state) {
    match.EngineFrame(FRAME, true);
    auto start = Clock::now();
    match.Player().Tick(FRAME);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    packets += InFlight(match.Graph());
  }
  state.counters["nodes"] = double(match.Graph().Nodes().size());
  state.counters["packets"] = benchmark::Counter(double(packets), benchmark::Counter::kAvgIterations);
}

void BM_LevelPlayerTickLargestCatalogueLevel(benchmark::State& state) {
  MidMatchTick(state, LARGEST_CATALOGUE_BOARD);
}
BENCHMARK(BM_LevelPlayerTickLargestCatalogueLevel)
    ->UseManualTime()
    ->Iterations(50 * 60)
    ->Unit(benchmark::kMicrosecond);

void BM_LevelPlayerTickLargestCatalogueLevelRecorded(benchmark::State& state) {
  MidMatchTick(state, LARGEST_CATALOGUE_BOARD, true);
}
BENCHMARK(BM_LevelPlayerTickLargestCatalogueLevelRecorded)
    ->UseManualTime()
    ->Iterations(50 * 60)
    ->Unit(benchmark::kMicrosecond);

void BM_LevelPlayerTickLargeEndlessLevel(benchmark::State& state) {
  MidMatchTick(state, LARGE_ENDLESS_BOARD);
}
BENCHMARK(BM_LevelPlayerTickLargeEndlessLevel)
    ->UseManualTime()
    ->Iterations(50 * 60)
    ->Unit(benchmark::kMicrosecond);

// A 20 x 10 grid: the opponent holds the right half as one group, the player the left half but
// for a neutral middle column; energies and shields vary so scores differ.
struct OpponentBoard {
  AgentSettingsCollection agents;
  AIDifficultySettings difficulty;
  Graph* graph = nullptr;
  AIController opponent;

  OpponentBoard() {
    auto add = [&](const char* id, bool player, bool generates) -> AgentSettings& {
      auto record = std::make_unique<AgentSettings>();
      record->ControlledByPlayer = player;
      record->GenerateEnergy = generates;
      AgentSettings& ref = *record;
      agents.Add(id, std::move(record));
      return ref;
    };
    add("None", false, false);
    add("P", true, true);
    AgentSettings& opponentRecord = add("X", false, true);
    opponentRecord.m_AIEnergyFlowPrefferenceWeight = 0.5f;
    opponentRecord.m_AIPreferMoreConnectionsWeight = 0.2f;
    opponentRecord.m_AIRandomModifier = 0.1f;
    AgentSettingsCollection::SetOverride(&agents);
    graph = Graph::Create("Graph");
    constexpr int WIDTH = 20, HEIGHT = 10;
    std::mt19937 random(5);
    std::uniform_real_distribution<float> energy(0, 160);
    std::vector<Node*> nodes;
    for (int y = 0; y < HEIGHT; ++y)
      for (int x = 0; x < WIDTH; ++x) {
        const char* owner = x > WIDTH / 2 ? "X" : x < WIDTH / 2 ? "P" : "None";
        nodes.push_back(graph->AddNode<NodeSimple>({x * 3.f, y * 3.f}, AgentSettingsID(owner)));
      }
    for (int y = 0; y < HEIGHT; ++y)
      for (int x = 0; x < WIDTH; ++x) {
        if (x + 1 < WIDTH) graph->AddEdge(nodes[y * WIDTH + x], nodes[y * WIDTH + x + 1]);
        if (y + 1 < HEIGHT) graph->AddEdge(nodes[y * WIDTH + x], nodes[(y + 1) * WIDTH + x]);
      }
    graph->Init(false);
    for (Node* node : nodes) {
      node->Energy = energy(random);
      node->CurrentShields = int(random() % 4);
    }
    opponent.Init(graph, AgentSettingsID("X"), 0, difficulty);
  }
  ~OpponentBoard() {
    graph->Deinit();
    AgentSettingsCollection::SetOverride(nullptr);
    SceneManager::Reset();
  }
};

// One move of the opponent over its 100 nodes: an update longer than any wait always moves once.
void BM_OpponentMove200Nodes(benchmark::State& state) {
  Ostrel::Framework::Random::InitState(3);
  OpponentBoard board;
  for (auto _ : state) board.opponent.Update(100);
  state.counters["nodes"] = double(board.graph->Nodes().size());
}
BENCHMARK(BM_OpponentMove200Nodes)->Unit(benchmark::kMicrosecond);

// A whole bot match of an endless level at 60 frames per second of match time, engine frames
// included; `realtime` is simulated seconds per wall second. recorded:1 records every match, as
// the window does (the same seeds, so the same matches as recorded:0).
void BM_BotMatchEndlessLevel(benchmark::State& state) {
  Quiet();
  const bool recorded = state.range(0) != 0;
  double simulated = 0, wall = 0;
  int won = 0;
  unsigned seed = 1;
  for (auto _ : state) {
    Ostrel::Framework::Random::InitState(seed++);
    LevelWorld world;
    MatchRecorder recorder;
    HeadlessMatch match(world, ENDLESS_BOARD, 0);
    if (recorded) match.Record(recorder);
    auto start = Clock::now();
    int frames = 0;
    for (; frames < 600 * 60 && !match.Player().Finished; ++frames) match.Frame(FRAME, FRAME, true);
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    wall += seconds;
    simulated += frames * double(FRAME);
    won += match.Player().PlayerWon;
  }
  state.counters["realtime"] = simulated / wall;
  state.counters["match_s"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
  state.counters["won"] = benchmark::Counter(won, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BotMatchEndlessLevel)
    ->ArgName("recorded")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
