/*
 * Builds a two-way link map from the edges, floods outward from all player nodes at once, then
 * reports each opponent node the flood missed. An opponent here is an owner that generates energy
 * and is not the player.
 */
#include "levels/LevelReach.h"

#include <map>
#include <set>

#include "graph/Edge.h"
#include "graph/Graph.h"
#include "graph/Node.h"

namespace Ostrel::Game {

std::vector<std::string> LevelReachProblems(const Graph& graph) {
  std::map<const Node*, std::vector<const Node*>> links;
  for (const Edge* e : graph.Edges()) {
    links[e->Nodes[0]].push_back(e->Nodes[1]);
    links[e->Nodes[1]].push_back(e->Nodes[0]);
  }
  std::vector<const Node*> open;
  std::set<const Node*> reached;
  bool opponent = false;
  for (const Node* n : graph.Nodes()) {
    const AgentSettings* owner = n->AgentID.GetSettings();
    // Nodes whose owner has no settings are neither a start nor a target, but the search can still
    // pass through them.
    if (!owner) continue;
    if (owner->ControlledByPlayer) open.push_back(n), reached.insert(n);
    opponent = opponent || (owner->GenerateEnergy && !owner->ControlledByPlayer);
  }
  std::vector<std::string> problems;
  if (open.empty()) problems.push_back("no node of the player");
  if (!opponent) problems.push_back("no node of an opponent");
  while (!open.empty()) {
    const Node* n = open.back();
    open.pop_back();
    // insert reports true only the first time, so a node is queued once and loops in the graph
    // end.
    for (const Node* m : links[n])
      if (reached.insert(m).second) open.push_back(m);
  }
  // Without a player node every opponent node would count as unreachable, so only the problems
  // found above are returned.
  if (reached.empty()) return problems;
  const std::vector<Node*>& nodes = graph.Nodes();
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const AgentSettings* owner = nodes[i]->AgentID.GetSettings();
    if (owner && owner->GenerateEnergy && !owner->ControlledByPlayer && !reached.count(nodes[i]))
      problems.push_back("the player cannot reach node " + std::to_string(i) + " of " +
                         nodes[i]->AgentID.GetID());
  }
  return problems;
}

}  // namespace Ostrel::Game
