#pragma once
// A generator node: more energy per second and a higher cap than a basic node.
// The kind's gameplay values come from its template; the class adds an overdrive animation of its
// own in the node-looks layer.

#include "graph/NodeSimple.h"

namespace Ostrel::Game {

class NodeCharged : public NodeSimple {
  OSTREL_KEYS(NodeCharged, NodeSimple)
};

}  // namespace Ostrel::Game
