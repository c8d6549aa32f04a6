/*
 * Searches from an item's scene object upward for the graph it sits under.
 */
#include "graph/GraphItem.h"

#include "graph/Graph.h"
#include "platform/objects/SceneObject.h"

namespace Ostrel::Game {

bool GraphItem<void>::GetGraph(Game::Graph*& graph) const {
  graph = GetSceneObject().GetComponentInParent<Game::Graph>();
  return graph != nullptr;
}

}  // namespace Ostrel::Game
