#pragma once
// An undirected edge between two nodes, drawn by its lines from one end to the other.

#include <array>
#include <vector>

#include "graph/GraphItem.h"

namespace Ostrel::Framework {
class LineRenderer;
}

namespace Ostrel::Game {

class Node;

class Edge : public GraphItem<Edge> {
  OSTREL_KEYS(Edge, GraphItem<Edge>)

 public:
  // The two ends; the edge has no direction.
  std::array<Node*, 2> Nodes{nullptr, nullptr};
  std::vector<Framework::LineRenderer*> Lines;

  template <class V>
  void VisitFields(V& v) {
    v("Lines", Lines);
  }

  void SetNodes(Node* a, Node* b);
  // Places the edge object at the midpoint and its lines from end to end; logs
  // "Edge {0} missing data!" without lines or ends.
  void UpdateEdgeLine();
  bool ContainsNode(const Node* node) const { return node && (Nodes[0] == node || Nodes[1] == node); }
  bool HasNodes(const Node* a, const Node* b) const {
    return (Nodes[0] == a && Nodes[1] == b) || (Nodes[0] == b && Nodes[1] == a);
  }
};

}  // namespace Ostrel::Game
