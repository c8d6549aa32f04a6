/*
 * Drives one timeline from the component's lifecycle: enabling plays it, each update advances it
 * and passes the value to UpdateProgress, and disabling sends a final turn-off.
 */
#include "effects/TimeAnimatorEngine.h"

#include "platform/loop/Time.h"
#include "platform/objects/SceneObject.h"

namespace Ostrel::Framework {

TimeAnimatorEngine::TimeAnimatorEngine() : m_GlobalTimeSettings(std::make_unique<TimeControler>()) {}

void TimeAnimatorEngine::OnUpdate() {
  if (!m_GlobalTimeSettings) return;
  float value = m_GlobalTimeSettings->Update(Time::DeltaTime());
  m_ProgressValue = value;
  // With Optimalization off this is never true. Otherwise it is true once completed, and also
  // during delays and pauses.
  bool turnOff = m_GlobalTimeSettings->IsCompleted()
                     ? Optimalization
                     : Optimalization && !m_GlobalTimeSettings->IsLoopingProgressing();
  UpdateProgress(value, turnOff);
}

void TimeAnimatorEngine::UpdateProgress(float, bool) {}

void TimeAnimatorEngine::OnEnable() {
  // A play-once mode that has already started ignores this call.
  if (m_GlobalTimeSettings) m_GlobalTimeSettings->ProcessPlay();
  UpdateProgress(0, false);
}

void TimeAnimatorEngine::OnDisable() {
  UpdateProgress(0, true);
}

void TimeAnimatorEngine::ResetAnimation() {
  if (m_GlobalTimeSettings) m_GlobalTimeSettings->Reset(false, false);
}

void TimeAnimatorEngine::ResetTimers() {
  if (!IsActiveAndEnabled()) return;
  OnEnable();
  // Comes last so that it restarts even a play-once timeline that OnEnable left alone, and it
  // replaces any random start drawn there.
  ResetAnimation();
}

void TimeAnimatorEngine::ResetAllTimers() {
  for (IResetTimers* timers : GetSceneObject().GetComponentsInChildren<IResetTimers>(true))
    timers->ResetTimers();
}

}  // namespace Ostrel::Framework
