#include "gameplay/StopLoopOnNodeAttack.h"

#include "platform/objects/SceneObject.h"
#include "platform/tasks/Wait.h"

namespace Ostrel::Game {

void StopLoopOnNodeAttack::Awake() {
  if (ReactToNode) m_AttackToken = ReactToNode->OnAttackChanged.Subscribe([this] { SetLooping(); });
  if (Clip) Clip->Loop = false;  // plays once each time; the routine repeats it
  SetLooping();
}

void StopLoopOnNodeAttack::SetLooping() {
  m_LoopAnimation = ReactToNode && ReactToNode->AttackNode() == nullptr;
}

void StopLoopOnNodeAttack::OnEnable() {
  LoopRoutine(++m_Run).Forget();
}

void StopLoopOnNodeAttack::OnDestroy() {
  ++m_Run;
  if (ReactToNode) ReactToNode->OnAttackChanged.Unsubscribe(m_AttackToken);
}

Framework::Task<> StopLoopOnNodeAttack::LoopRoutine(int run) {
  Framework::ObjectRef<StopLoopOnNodeAttack> self(this);
  // Ends when the component is gone, inactive, or a newer activation took over.
  while (self && self->IsActiveAndEnabled() && self->m_Run == run) {
    if (m_LoopAnimation && AnimationHandler && Animation && !Animation->IsPlaying()) {
      co_await AnimationHandler->Play(Clip);
    } else {
      co_await Framework::Wait::NextFrame();
    }
  }
}

}  // namespace Ostrel::Game
