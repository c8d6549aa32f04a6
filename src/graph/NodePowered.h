#pragma once
// An attacker node: it launches more often and its packets start bigger. In overdrive its core
// spins; at rest the core sits at its authored tilt. Its power ball shows while it has no shield.

#include "graph/NodeSimple.h"

namespace Ostrel::Framework {
class TimeAnimatorEngine;
}

namespace Ostrel::Game {

class NodePowered : public NodeSimple {
  OSTREL_KEYS(NodePowered, NodeSimple)

 public:
  static constexpr float REST_ROTATION = -17.153f;

  Framework::TimeAnimatorEngine* m_OverdriveAction = nullptr;
  Framework::SceneObject* m_IconHolder = nullptr;
  Framework::SceneObject* m_PowerBall = nullptr;

  void UpdateShieldVisual() override;

 protected:
  void UpdateOverdriveAnimation() override;
};

}  // namespace Ostrel::Game
