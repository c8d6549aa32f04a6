#pragma once
// Base of the visual animators: a component that owns one timeline, advances it by the scaled frame
// time every frame and hands the shaped value to UpdateProgress, which each animator overrides to
// apply it (a colour, a scale, a shine).

#include <memory>

#include "effects/IResetTimers.h"
#include "effects/TimeControler.h"
#include "platform/objects/Component.h"

namespace Ostrel::Framework {

class TimeAnimatorEngine : public Component, public IResetTimers {
  OSTREL_KEYS(TimeAnimatorEngine, Component, IResetTimers)

 public:
  TimeAnimatorEngine();

  // Null after the component is destroyed.
  TimeControler* GlobalTimeSettings() const { return m_GlobalTimeSettings.get(); }
  // When set, animators may stop working while the timeline waits or has completed.
  bool Optimalization = true;
  float ProgressValue() const { return m_ProgressValue; }

  // Advances the timeline by the scaled frame time and applies the value.
  void OnUpdate();
  void ResetAnimation();
  void ResetTimers() override;
  // ResetTimers on every animator of this object and below it.
  void ResetAllTimers();
  bool isActiveAndEnabled() const override { return IsActiveAndEnabled(); }

 protected:
  // Applies a timeline value; `turnOff` means nothing will change until the timeline moves again.
  virtual void UpdateProgress(float progressValue, bool turnOff);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override { OnUpdate(); }
  void OnDestroy() override { m_GlobalTimeSettings.reset(); }

 private:
  std::unique_ptr<TimeControler> m_GlobalTimeSettings;
  float m_ProgressValue = 0;
};

}  // namespace Ostrel::Framework
