#pragma once
// A generated level as plain data: what the generator placed, in placement order, with the edges in
// the order they join the graph. The level generator turns it into a Graph; tools print it.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/math/Math.h"
#include "platform/math/Vector2Int.h"

namespace Ostrel::Game {

struct LevelLayoutNode {
  Framework::Vector2Int Cell;
  // Local position under the graph's nodes root.
  Framework::Vector3 Position;
  // Index into the setup's NodesSetup.
  int TemplateIndex = 0;
  // The owner's agent id ("None" for the neutral side).
  std::string AgentID;
  int MaxShields = 0;
  int CurrentShields = 0;
};

struct LevelLayout {
  Framework::Vector2Int Size;
  std::vector<LevelLayoutNode> Nodes;
  // Indices into Nodes, first end first; each pair at most once in either order.
  std::vector<std::pair<int, int>> Edges;
  // In choice order; the first is the player's.
  std::vector<int> StartNodes;
  // The count of branches that stayed unlinked, when any did.
  std::optional<int> UnmixedRoots;
};

}  // namespace Ostrel::Game
