#pragma once
// A generator node: more energy per second and a higher cap than a basic node. In overdrive its
// arrows spin up (an animation that runs exactly while the node is above its threshold).

#include <vector>

#include "graph/NodeSimple.h"
#include "platform/math/Math.h"

namespace Ostrel::Framework {
class TimeAnimatorEngine;
}

namespace Ostrel::Game {

class NodeCharged : public NodeSimple {
  OSTREL_KEYS(NodeCharged, NodeSimple)

 public:
  Framework::TimeAnimatorEngine* m_OverdriveAction = nullptr;
  std::vector<Framework::SceneObject*> m_Arrows;
  std::vector<Framework::Vector3> m_ArrowsOriginalPositions;

 protected:
  void Start() override;
  void UpdateOverdriveAnimation() override;
};

}  // namespace Ostrel::Game
