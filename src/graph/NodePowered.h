#pragma once
// An attacker node: it launches more often and its packets start bigger.
// The kind's gameplay values come from its template; the class adds an overdrive animation of its
// own in the node-looks layer.

#include "graph/NodeSimple.h"

namespace Ostrel::Game {

class NodePowered : public NodeSimple {
  OSTREL_KEYS(NodePowered, NodeSimple)
};

}  // namespace Ostrel::Game
