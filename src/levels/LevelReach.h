#pragma once
// Whether a level can be won at all: the player and an opponent own nodes, and the player's nodes
// reach every opponent node along the edges. Read from the graph's edges, not the nodes' neighbour
// lists, so it holds for a graph that was never initialised (the editor's) too.

#include <string>
#include <vector>

namespace Ostrel::Game {

class Graph;

// One line per problem ("no node of the player", "the player cannot reach node 4 of Red"), by node
// index in graph order; empty when the level can be won.
std::vector<std::string> LevelReachProblems(const Graph& graph);

}  // namespace Ostrel::Game
