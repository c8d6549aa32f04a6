#pragma once
// Everything the level generator is told: templates, grid size ranges, budget and seed. The same
// setup and seed always give the same level.

#include <string>
#include <utility>
#include <vector>

#include "levels/NodeTemplateWeight.h"

namespace Ostrel::Game {

class LevelGeneratorSetup {
 public:
  // Entry 0 is also the default template (start nodes and their neighbours).
  std::vector<NodeTemplateWeight> NodesSetup;
  // Range of the start-shield shift, both ends included.
  std::pair<int, int> Difficulty{-1, 1};
  std::pair<int, int> SizeXFromTo{3, 10};
  std::pair<int, int> SizeYFromTo{5, 20};
  // Scene units between neighbouring cells.
  float StepSize = 2;
  // Longest edge in grid steps.
  int MaxEdgeLength = 1;
  // Node budget; below 1 the budget is drawn.
  int TotalNodeCount = 0;
  // How many branches may stay unlinked with the others.
  int MaxUnmixedRoots = 1;
  int Seed = 0;

  template <class V>
  void VisitFields(V& v) {
    v("NodesSetup", NodesSetup);
    v("Difficulty", Difficulty);
    v("SizeXFromTo", SizeXFromTo);
    v("SizeYFromTo", SizeYFromTo);
    v("StepSize", StepSize);
    v("MaxEdgeLength", MaxEdgeLength);
    v("TotalNodeCount", TotalNodeCount);
    v("MaxUnmixedRoots", MaxUnmixedRoots);
    v("Seed", Seed);
  }
};

}  // namespace Ostrel::Game
