/*
 * Checks level layouts as plain data, with no graph built: GenerateLayout turns a setup, a seed,
 * template limits and agents into nodes, edges and start nodes. Rules that depend on chance are
 * checked over many seeds, with the seed printed on most failures. The error cases start from a
 * valid setup and break one thing at a time, and the last test covers the eight directions that
 * growing nodes choose from.
 */
#include "levels/LevelGenerator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "levels/LevelSetupError.h"
#include "platform/text/Log.h"

using namespace Ostrel::Game;
using Ostrel::Framework::LogLevel;
using Ostrel::Framework::RecordingLogSink;
using Ostrel::Framework::Vector2Int;

namespace {

// The order matters: the neutral agent comes first and the player second. Swapping the player with
// Red is rejected, and so is a list cut down to the first two.
const std::vector<GeneratorAgent> AGENTS = {
    {"None", false, false}, {"Player", true, true}, {"Red", true, false}, {"Green", true, false}};
// Holds one entry for each node kind in DefaultSetup. Index 0 is the default template, which the
// neighbours of owned nodes must use.
const std::vector<NodeTemplateInfo> TEMPLATES = {{3, 0}, {5, 0}, {2, 0}};

LevelGeneratorSetup DefaultSetup() {
  LevelGeneratorSetup setup;
  setup.NodesSetup = {{"Basic", 10}, {"Fort", 3}, {"Small", 2}};
  return setup;
}

// Each call uses a new generator, so nothing carries over between runs and equal results can come
// only from equal setup and seed.
LevelLayout Generate(const LevelGeneratorSetup& setup, int seed) {
  RecordingLogSink quiet;
  LevelGenerator generator;
  generator.Setup = setup;
  return generator.GenerateLayout(seed, TEMPLATES, AGENTS);
}

// True when the larger of the two axis distances is exactly 1: (0,0) touches (1,1), but not (2,1),
// and a cell does not touch itself.
bool Touching(Vector2Int a, Vector2Int b) {
  return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)) == 1;
}

TEST(LevelGeneratorTest, SameSetupAndSeedGiveTheSameLevel) {
  LevelGeneratorSetup setup = DefaultSetup();
  setup.MaxEdgeLength = 3;
  for (int seed : {0, 1, 31, -31, 4000}) {
    LevelLayout a = Generate(setup, seed), b = Generate(setup, seed);
    ASSERT_EQ(a.Nodes.size(), b.Nodes.size());
    for (std::size_t i = 0; i < a.Nodes.size(); ++i) {
      EXPECT_EQ(a.Nodes[i].Cell, b.Nodes[i].Cell);
      EXPECT_EQ(a.Nodes[i].TemplateIndex, b.Nodes[i].TemplateIndex);
      EXPECT_EQ(a.Nodes[i].AgentID, b.Nodes[i].AgentID);
      EXPECT_EQ(a.Nodes[i].CurrentShields, b.Nodes[i].CurrentShields);
    }
    EXPECT_EQ(a.Edges, b.Edges);
    EXPECT_EQ(a.StartNodes, b.StartNodes);
  }
  // Without this check, a generator that ignored its seed would pass the loop above.
  EXPECT_NE(Generate(setup, 1).Edges, Generate(setup, 2).Edges);
}

TEST(LevelGeneratorTest, TheLongSideBecomesYAndTheCentreSitsAtTheOrigin) {
  LevelGeneratorSetup setup = DefaultSetup();
  // The ranges are given with X longer, so the result must come out swapped, as 4 x 9. Node 0 is
  // the centre, at the halves rounded down: (2, 4). With a step of 1.5, cell (3, 6) would lie at
  // (1.5, 3).
  setup.SizeXFromTo = {9, 9};
  setup.SizeYFromTo = {4, 4};
  setup.StepSize = 1.5f;
  LevelLayout layout = Generate(setup, 12);
  EXPECT_EQ(layout.Size, Vector2Int(4, 9));
  EXPECT_EQ(layout.Nodes[0].Cell, Vector2Int(2, 4));
  EXPECT_EQ(layout.Nodes[0].Position, Ostrel::Framework::Vector3(0, 0, 0));
  for (auto& n : layout.Nodes) {
    EXPECT_EQ(n.Position.x, (n.Cell.x - 2) * 1.5f);
    EXPECT_EQ(n.Position.y, (n.Cell.y - 4) * 1.5f);
  }
}

TEST(LevelGeneratorTest, NetworkRulesHoldOverManySeeds) {
  LevelGeneratorSetup setup = DefaultSetup();
  LevelGeneratorSetup budget = DefaultSetup();
  budget.TotalNodeCount = 5;
  budget.MaxUnmixedRoots = 100;
  for (int seed = 0; seed < 60; ++seed) {
    LevelLayout layout = Generate(setup, seed);
    std::set<std::pair<int, int>> joined;
    for (auto [a, b] : layout.Edges) {
      // Edges of length one join touching cells only, diagonals included.
      EXPECT_TRUE(Touching(layout.Nodes[a].Cell, layout.Nodes[b].Cell)) << seed;
      // The smaller index goes first, so 3-1 and 1-3 count as the same pair. A set smaller than
      // the edge list would mean that two nodes were joined twice.
      joined.insert({std::min(a, b), std::max(a, b)});
    }
    EXPECT_EQ(joined.size(), layout.Edges.size()) << "a pair is joined once";
    // Start nodes are apart from each other, and their neutral neighbours use the default template.
    for (std::size_t i = 0; i < layout.StartNodes.size(); ++i)
      for (std::size_t j = i + 1; j < layout.StartNodes.size(); ++j) {
        int a = layout.StartNodes[i], b = layout.StartNodes[j];
        EXPECT_FALSE(joined.count({std::min(a, b), std::max(a, b)})) << seed;
      }
    // Each edge is read in both directions, because either end may be the owned node.
    for (auto [a, b] : layout.Edges)
      for (auto [owned, other] : {std::pair{a, b}, std::pair{b, a}})
        if (layout.Nodes[owned].AgentID != "None") {
          EXPECT_EQ(layout.Nodes[other].TemplateIndex, 0) << seed;
        }
    EXPECT_EQ(layout.Nodes[layout.StartNodes[0]].AgentID, "Player");

    // A budget of five makes five nodes besides the centre; links cost nothing.
    EXPECT_EQ(Generate(budget, seed).Nodes.size(), 6u) << seed;
  }
}

TEST(LevelGeneratorTest, UnlinkedBranchesAreLoggedOnlyWhenSomeRemain) {
  LevelGeneratorSetup linked = DefaultSetup();
  LevelGeneratorSetup budget = DefaultSetup();
  budget.TotalNodeCount = 5;
  budget.MaxUnmixedRoots = 100;
  int withRoots = 0, without = 0;
  for (const LevelGeneratorSetup* setup : {&linked, &budget}) {
    for (int seed = 0; seed < 10; ++seed) {
      RecordingLogSink log;
      LevelGenerator generator;
      generator.Setup = *setup;
      LevelLayout layout = generator.GenerateLayout(seed, TEMPLATES, AGENTS);
      // The count is set only when unlinked branches remain, and the message must carry the same
      // number.
      if (layout.UnmixedRoots) {
        ++withRoots;
        EXPECT_TRUE(
            log.Contains(LogLevel::Info, "Unmixed root leaves:" + std::to_string(*layout.UnmixedRoots)));
      } else {
        ++without;
        EXPECT_FALSE(log.Contains(LogLevel::Info, "Unmixed root leaves:"));
      }
    }
  }
  // Both outcomes must have occurred, otherwise one of the two branches above would have passed
  // without being tried.
  EXPECT_GT(withRoots, 0);
  EXPECT_GT(without, 0);
}

TEST(LevelGeneratorTest, SetupsOutsideTheLimitsAreRejectedByName) {
  struct Case {
    // Each change edits its arguments in place. The lambdas capture nothing, which is what lets
    // them convert to this plain function pointer.
    void (*change)(LevelGeneratorSetup&, std::vector<NodeTemplateInfo>&, std::vector<GeneratorAgent>&);
    const char* fragment;
  };
  const Case cases[] = {
      {[](auto& s, auto&, auto&) {
         // The smallest grid the ranges allow is what counts: upper ends of 10 and 20 do not help
         // when the lower ends give 2 x 3.
         s.SizeXFromTo = {2, 10}, s.SizeYFromTo = {3, 20};
       },
       "2 x 3 grid"},
      {[](auto& s, auto&, auto&) {
         s.SizeYFromTo = {9, 4};
       },
       "SizeYFromTo"},
      {[](auto& s, auto&, auto&) {
         s.Difficulty = {1, -1};
       },
       "Difficulty"},
      {[](auto& s, auto&, auto&) {
         // This range is in ascending order, so it is refused for its negative sizes, unlike the
         // reversed ranges above.
         s.SizeXFromTo = {-3, -2};
       },
       "SizeXFromTo"},
      {[](auto& s, auto& t, auto&) { s.NodesSetup.clear(), t.clear(); }, "NodesSetup"},
      {[](auto& s, auto&, auto&) {
         for (auto& n : s.NodesSetup) n.NodeWeight = -1;
       },
       "weight"},
      {[](auto&, auto& t, auto&) { t[0].MaxShields = 1; }, "MaxShields"},
      {[](auto&, auto&, auto& a) { a.pop_back(), a.pop_back(); }, "two agents"},
      {[](auto&, auto&, auto& a) { std::swap(a[1], a[2]); }, "player"},
  };
  for (const Case& c : cases) {
    // Fresh copies for every case keep one change from leaking into the next.
    LevelGeneratorSetup setup = DefaultSetup();
    auto templates = TEMPLATES;
    auto agents = AGENTS;
    c.change(setup, templates, agents);
    LevelGenerator generator;
    generator.Setup = setup;
    try {
      generator.GenerateLayout(1, templates, agents, "Levels/Broken");
      ADD_FAILURE() << c.fragment;
    } catch (const LevelSetupError& e) {
      std::string what = e.what();
      // Searching backwards from position 0 can match only at the start, so the message has to
      // begin with the level's name.
      EXPECT_EQ(what.rfind("Levels/Broken: ", 0), 0u) << what;
      EXPECT_NE(what.find(c.fragment), std::string::npos) << what;
    }
  }
  // Equality of the budget bounds is fine: 2 x 4 draws from [6, 6).
  LevelGeneratorSetup tight = DefaultSetup();
  tight.SizeXFromTo = {2, 2};
  tight.SizeYFromTo = {4, 4};
  EXPECT_EQ(Generate(tight, 3).Size, Vector2Int(2, 4));
}

TEST(DirectionTest, TurnsAndGrowNodeOpenings) {
  const auto& all = Direction::AllDirs;
  EXPECT_EQ(all[0]->Dir, Vector2Int(1, 0));
  EXPECT_EQ(all[3]->Dir, Vector2Int(-1, 1));
  EXPECT_EQ(all[7]->Dir, Vector2Int(1, -1));
  // The directions run counter-clockwise from +x in steps of 45 degrees, so one step on is CCW and
  // four are the opposite. CW adds 7 instead of subtracting 1, which keeps the index from going
  // negative: from 0 it gives 7.
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(all[i]->CW(), all[(i + 7) % 8]);
    EXPECT_EQ(all[i]->CCW(), all[(i + 1) % 8]);
    EXPECT_EQ(all[i]->Opposite(), all[(i + 4) % 8]);
  }
  // Coming along +x: the node may go up, down and the two diagonals ahead of it.
  LevelGenerator::GrowNode g({1, 1}, all[0], 2);
  // Straight on (0), straight back (4) and the two backward diagonals (3 and 5) are closed.
  EXPECT_EQ(
      std::vector<const Direction*>(g.Directions.AvailableDirs.begin(), g.Directions.AvailableDirs.end()),
      (std::vector<const Direction*>{all[1], all[2], all[6], all[7]}));
  // A node with no incoming direction may grow in all eight.
  EXPECT_EQ(LevelGenerator::GrowNode({0, 0}, nullptr, 0).Directions.AvailableDirs.size(), 8u);
}

}  // namespace
