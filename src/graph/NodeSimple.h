#pragma once
// A basic node: it makes energy, shields itself and attacks at the rates of its template.
// Its looks (owner tint, energy and shield gauges, order lines, capture feedback) are drawn by the
// node-looks layer; until then the presentation hooks do nothing and the node plays fully.

#include "graph/Node.h"

namespace Ostrel::Game {

class NodeSimple : public Node {
  OSTREL_KEYS(NodeSimple, Node)

 public:
  void UpdateAttackLineVisual() override {}
  void UpdateShieldVisual() override {}
  void UpdateEnergyVisual() override {}
  void UpdateAgentVisual(bool) override {}
  void UpdateAnimations(float) override {}
};

}  // namespace Ostrel::Game
