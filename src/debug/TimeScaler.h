#pragma once
// Testers' control of the game's speed. While a TimeScaler runs, scaled time advances at the game's
// own time scale (the match flow's freeze and slow motion) times
// clamp(m_TimeScaleMultiplier × m_DebugTimeScaleMultiplier, MIN_TIMESCALE, MAX_TIMESCALE), applied
// as Time's tester factor: a tester's speed-up composes with the match flow instead of overwriting
// its scale every frame. A change of the debug multiplier shows "TimeScale: 10x" for 3 seconds.

#include <string>

#include "platform/objects/Component.h"
#include "platform/objects/ObjectRef.h"

namespace Ostrel::Framework {
class RectTransform;
class SceneObject;
class Text;
}  // namespace Ostrel::Framework

namespace Ostrel::Game {

class TimeScaler final : public Framework::Component {
  OSTREL_KEYS(TimeScaler, Framework::Component)

 public:
  static constexpr float DEBUG_TIMESCALE_WHEEL_MODIFIER = 1.5f;
  static constexpr float MIN_TIMESCALE = 0.009f;
  static constexpr float MAX_TIMESCALE = 50;
  static constexpr double OVERLAY_SECONDS = 3;
  static constexpr const char* OVERLAY_FORMAT = "TimeScale: {0}x";

  float m_StartTimeScaleMultiplier = 1;

  static void SetTimeScale(float timeScale) { m_TimeScaleMultiplier = timeScale; }
  // Shows the overlay for 3 s and sets the debug multiplier, clamped to [MIN, MAX].
  static void SetTimeScaleDebug(float timeScale);
  static float TimeScaleMultiplier() { return m_TimeScaleMultiplier; }
  static float DebugTimeScaleMultiplier() { return m_DebugTimeScaleMultiplier; }
  // The factor the running scaler puts on top of the game's time scale.
  static float CombinedFactor();
  // "0.##": at most two decimals, no trailing zeros ("10", "0.5", "0.01").
  static std::string FormatMultiplier(float value);
  // Back to a fresh run's values (tests).
  static void ResetStatics();

  // The overlay's text label while it shows, else null.
  Framework::Text* Overlay() const;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static void ShowOverlay();
  void UpdateOverlay();
  void BuildOverlay();

  static inline float m_TimeScaleMultiplier = 1;
  static inline float m_DebugTimeScaleMultiplier = 1;
  static inline double m_TimeToShowModifier = 0;
  // The label and its box, built on first use, under this object.
  Framework::ObjectRef<Framework::SceneObject> m_NotifcationStyle;
  Framework::ObjectRef<Framework::Text> m_Label;
};

}  // namespace Ostrel::Game
