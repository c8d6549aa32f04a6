#pragma once
// A fortress node: many shields that come back quickly, slow to attack.
// The kind's gameplay values come from its template; the class adds an overdrive animation of its
// own in the node-looks layer.

#include "graph/NodeSimple.h"

namespace Ostrel::Game {

class NodeExtraShielded : public NodeSimple {
  OSTREL_KEYS(NodeExtraShielded, NodeSimple)
};

}  // namespace Ostrel::Game
