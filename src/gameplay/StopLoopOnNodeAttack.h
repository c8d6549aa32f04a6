#pragma once
// A tutorial hint: repeats a hint animation until the player gives an order from one node. The hint
// stops after its current play once the node has an order, and comes back if the order is cleared.

#include "graph/Node.h"
#include "platform/objects/Component.h"
#include "platform/objects/ObjectRef.h"
#include "platform/render/AnimationClip.h"
#include "platform/render/AnimationHandler.h"
#include "platform/render/AnimationPlayer.h"
#include "platform/tasks/Task.h"

namespace Ostrel::Game {

class StopLoopOnNodeAttack : public Framework::Component {
  OSTREL_KEYS(StopLoopOnNodeAttack, Framework::Component)

 public:
  // Scene content, set before the object becomes active.
  Framework::ObjectRef<Node> ReactToNode;
  Framework::ObjectRef<Framework::AnimationHandler> AnimationHandler;
  Framework::ObjectRef<Framework::AnimationPlayer> Animation;
  Framework::AnimationClip* Clip = nullptr;

  bool Looping() const { return m_LoopAnimation; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void SetLooping();
  Framework::Task<> LoopRoutine(int run);

  bool m_LoopAnimation = false;
  int m_AttackToken = 0;
  int m_Run = 0;  // each activation starts one routine; older ones end
};

}  // namespace Ostrel::Game
