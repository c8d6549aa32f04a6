/*
 * Measures how long LevelGenerator takes to lay out a level at the largest grid of a setup.
 * GenerateLargest serves two benchmarks that differ only in the maximum edge length, while the
 * endless one reads its setup from the level settings asset. Each run counts its seeds up from 0,
 * so the time is an average over many different layouts.
 */
#include <benchmark/benchmark.h>

#include "levels/LevelGenerator.h"
#include "levels/LevelSettings.h"
#include "levels/NodeTemplates.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/text/Log.h"

using namespace Ostrel::Game;

namespace {

// The largest grid of the default setup (10 x 20), a new seed every iteration.
void GenerateLargest(benchmark::State& state, int maxEdgeLength) {
  Ostrel::Framework::RecordingLogSink quiet;
  LevelGenerator generator;
  generator.Setup.NodesSetup = {{"Basic", 10}, {"Fort", 3}, {"Small", 2}};
  // Equal ends leave the generator no choice of size, so seeds change the layout but not the
  // grid's dimensions.
  generator.Setup.SizeXFromTo = {10, 10};
  generator.Setup.SizeYFromTo = {20, 20};
  generator.Setup.MaxEdgeLength = maxEdgeLength;
  // One entry for each row of NodesSetup above, in the same order.
  const std::vector<NodeTemplateInfo> templates = {{3, 0}, {5, 0}, {2, 0}};
  const std::vector<GeneratorAgent> agents = {
      {"None", false, false}, {"Player", true, true}, {"Red", true, false}, {"Green", true, false}};
  int seed = 0;
  std::size_t nodes = 0;
  for (auto _ : state) {
    LevelLayout layout = generator.GenerateLayout(seed++, templates, agents);
    nodes += layout.Nodes.size();
    benchmark::DoNotOptimize(layout);
    // Drops what the sink recorded for this layout, so that messages do not pile up over the
    // iterations.
    quiet.Clear();
  }
  // kAvgIterations divides the sum by the iteration count, giving the mean number of nodes in a
  // layout.
  state.counters["nodes"] =
      benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kAvgIterations);
}

void BM_GenerateLayout10x20(benchmark::State& state) {
  GenerateLargest(state, 1);
}
BENCHMARK(BM_GenerateLayout10x20);

void BM_GenerateLayout10x20LongEdges(benchmark::State& state) {
  GenerateLargest(state, 3);
}
BENCHMARK(BM_GenerateLayout10x20LongEdges);

}  // namespace

namespace {

// The endless levels' own setup at its largest grid, with the shipped node templates.
void BM_GenerateLayoutLargestEndless(benchmark::State& state) {
  Ostrel::Framework::RecordingLogSink quiet;
  LevelSettings catalogue;
  Ostrel::Framework::AssetDatabase::ReadRecord("Resources/Settings/LevelSettings", catalogue);
  LevelGenerator generator;
  generator.Setup = catalogue.FinalInfiniteGeneratorSetup;
  // Both ends take the upper bound: a range of 4 to 9 would become 9 to 9.
  generator.Setup.SizeXFromTo = {generator.Setup.SizeXFromTo.second, generator.Setup.SizeXFromTo.second};
  generator.Setup.SizeYFromTo = {generator.Setup.SizeYFromTo.second, generator.Setup.SizeYFromTo.second};
  std::vector<NodeTemplateInfo> templates;
  for (const NodeTemplateWeight& entry : generator.Setup.NodesSetup) {
    const NodeTemplate* templ = NodeTemplates::Find(entry.Template);
    if (!templ) {
      // SkipWithError does not leave the function, so the return is needed to keep a short
      // template list from reaching the generator.
      state.SkipWithError("node templates missing");
      return;
    }
    templates.push_back(templ->Info);
  }
  const std::vector<GeneratorAgent> agents = {{"None", false, false},
                                              {"Player", true, true},
                                              {"Red", true, false},
                                              {"Purple", true, false},
                                              {"Yellow", true, false}};
  int seed = 0;
  for (auto _ : state) {
    LevelLayout layout = generator.GenerateLayout(seed++, templates, agents);
    benchmark::DoNotOptimize(layout);
    quiet.Clear();
  }
}
BENCHMARK(BM_GenerateLayoutLargestEndless);

}  // namespace
