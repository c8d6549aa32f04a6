#include "services/DynamicFpsService.h"

#include <algorithm>

#include "platform/loop/Application.h"
#include "platform/loop/Time.h"

namespace Ostrel::Game {

using namespace Framework;

void DynamicFpsService::Initialize(IContext& /*context*/) {
  m_Paused = false;
  m_GameInitialized = false;
  AvgFps = 10800;
  m_FrameCounterAfterInterrupt = 0;
  SetFps(TARGET_FPS);
}

void DynamicFpsService::SetFps(int targetFps) {
  Application::SetVSyncCount(0);
  Application::SetTargetFrameRate(targetFps);
}

void DynamicFpsService::OnUpdate() {
  if (!m_GameInitialized || !m_HasFocus || m_Paused) {
    m_FrameCounterAfterInterrupt = 0;
    return;
  }
  // The first frames after a start or an interruption are long and would drag the average down.
  if (++m_FrameCounterAfterInterrupt <= 3) return;
  float d = std::min(Time::UnscaledDeltaTime(), 1.f);
  if (d <= 0) return;
  AvgFps += d * (1 / d - AvgFps) / 90;
  if (AvgFps < LOW_AVERAGE && Application::TargetFrameRate() != LOW_FPS) SetFps(LOW_FPS);
}

}  // namespace Ostrel::Game
