#pragma once
// Hands `to` over to the owner of `from` through the real capture path: `to` is emptied, `from`
// sends one packet big enough to take it, and the packet arrives at once; `from` then stands down.

#include <gtest/gtest.h>

#include "graph/EdgeRunner.h"
#include "graph/Node.h"

namespace Ostrel::Game {

inline void DeliverCapture(Node* from, Node* to) {
  to->Energy = 0;
  to->CurrentShields = 0;
  from->Energy = 100;
  from->SetMinAttackEnergy(50);
  from->SetAttackDirection(to, false);
  from->UpdateNode(1, 1);
  ASSERT_FALSE(from->EdgeRunners().empty()) << "no packet left " << from->GetSceneObject().Name();
  from->EdgeRunners().back()->Finish();
  from->SetAttackDirection(nullptr, false);
}

}  // namespace Ostrel::Game
