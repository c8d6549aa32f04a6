#pragma once
// A fortress node: many shields that come back quickly, slow to attack. In overdrive its body
// pulses; at rest it is at its natural size.

#include "graph/NodeSimple.h"

namespace Ostrel::Framework {
class TransformAnimator;
}

namespace Ostrel::Game {

class NodeExtraShielded : public NodeSimple {
  OSTREL_KEYS(NodeExtraShielded, NodeSimple)

 public:
  Framework::TransformAnimator* m_OverdriveAction = nullptr;

 protected:
  void UpdateOverdriveAnimation() override;
};

}  // namespace Ostrel::Game
