/*
 * Keeps the scaled, unscaled and real clocks: a step of 0.02 at an effective scale of 0.5 adds
 * 0.01 to scaled time and 0.02 to unscaled time.
 */
#include "platform/loop/Time.h"

namespace Ostrel::Framework {

void Time::BeginFrame(float unscaledStep, double realStep) {
  s_UnscaledDeltaTime = unscaledStep;
  s_DeltaTime = unscaledStep * EffectiveTimeScale();
  s_Time += s_DeltaTime;
  s_UnscaledTime += unscaledStep;
  s_RealTime += realStep < 0 ? unscaledStep : realStep;
  ++s_FrameCount;
}

void Time::Reset() {
  s_DeltaTime = s_UnscaledDeltaTime = 0;
  s_TimeScale = s_TesterScale = 1;
  s_Time = s_UnscaledTime = s_RealTime = s_LevelLoadTime = 0;
  s_FrameCount = 0;
}

}  // namespace Ostrel::Framework
