#pragma once
// Sets the game's frame-rate target: vertical sync off and 120 frames per second from start-up.
//
// It also carries an adaptation step that drops the target to 30 frames per second when the
// average frame rate stays below 46. It only runs once the game is marked initialised, which the
// game never does: the step is kept for devices where it may be switched on (EnableAdaptation).

#include "core/IContext.h"
#include "core/IInitializable.h"
#include "core/IUpdateable.h"
#include "platform/objects/Object.h"

namespace Ostrel::Game {

class DynamicFpsService final : public Framework::Object,
                                public Framework::IInitializable<Framework::IContext>,
                                public Framework::IUpdateable {
  OSTREL_KEYS(DynamicFpsService, Framework::Object, Framework::IInitializable<Framework::IContext>,
              Framework::IUpdateable)

 public:
  static constexpr int TARGET_FPS = 120;
  static constexpr int LOW_FPS = 30;
  static constexpr float LOW_AVERAGE = 46;

  float AvgFps = 10800;

  void Initialize(Framework::IContext& context) override;
  void DeInitialize() override {}
  void OnUpdate() override;

  // Vertical sync off, `targetFps` frames per second.
  void SetFps(int targetFps);
  void OnApplicationFocus(bool hasFocus) { m_HasFocus = hasFocus; }
  void OnApplicationPause(bool paused) { m_Paused = paused; }
  void EnableAdaptation(bool enable) { m_GameInitialized = enable; }

 private:
  bool m_HasFocus = true;
  bool m_Paused = false;
  bool m_GameInitialized = false;
  int m_FrameCounterAfterInterrupt = 0;
};

}  // namespace Ostrel::Game
