#pragma once
// Writes text to whichever text components its object carries (interface text, rich interface text,
// rich world text), formats numbers with a prefix and a suffix, and counts numbers up or down at
// real-time speed (so a slowed game still counts at the pace the player reads).

#include <cstdint>
#include <functional>
#include <string>

#include "core/Signal.h"
#include "platform/loop/Tween.h"
#include "platform/objects/Component.h"
#include "platform/objects/ObjectRef.h"
#include "platform/render/WorldText.h"
#include "platform/ui/Text.h"

namespace Ostrel::Game {

class TextHelper : public Framework::Component {
  OSTREL_KEYS(TextHelper, Framework::Component)

 public:
  // Dispatched when a counting animation writes its last number.
  Framework::Signal<> SIGNAL_ANIMATION_TEXT_COMPLETED;

  // Editor-set fields.
  Framework::ObjectRef<Framework::Text> Text;
  Framework::ObjectRef<Framework::RichText> RichTextUi;
  Framework::ObjectRef<Framework::WorldText> RichTextWorld;
  bool _clearZero = false;
  bool _UnScaledTime = false;
  bool _OverrideDurationUpdate = false;
  float _UpdateDuration = 0;
  std::function<void()> OnSetText;

  void SetText(const std::string& text);
  void SetNumber(std::int64_t number);
  void SetText(float number, int maxPrecision);
  void SetPrefix(std::string prefix) { m_Prefix = std::move(prefix); }
  void SetSuffix(std::string suffix) { m_Suffix = std::move(suffix); }
  std::int64_t CurrentNumber() const { return _currentNumber; }

  // Counts from the number shown to `number` over `animationTime` seconds after `delay` seconds.
  // onTickCompleted hears every new whole number; onFinished runs after the last write.
  void SetNumberWithAnimation(std::int64_t number, float animationTime, float delay = 0,
                              std::function<void(std::int64_t)> onTickCompleted = nullptr,
                              std::function<void()> onFinished = nullptr);
  void SetNumberWithAnimationFloat(float fromNumber, float toNumber, int maxPrecision, float animationTime,
                                   float delay = 0, std::function<void(float)> onTickCompleted = nullptr,
                                   std::function<void()> onFinished = nullptr);
  void StopTweeen();

  bool IsInitialized() const;
  void TryToInitialize();

 protected:
  void Awake() override { TryToInitialize(); }
  void OnDestroy() override { StopTweeen(); }

 private:
  std::string FormatNumber(std::int64_t number) const;
  void UpdateAnimatedText(bool completed);
  void ApplyRealTimeSpeed();
  // Starts `start` after `delay` seconds of real time, unless a stop came first.
  void AfterDelay(float delay, std::function<void()> start);

  std::int64_t _currentNumber = 0;
  Framework::Tween m_LastTweener;
  std::string m_Prefix;
  std::string m_Suffix;
  float m_Timeout = 1;
  int m_Generation = 0;  // bumped by every stop, so a delayed start that was stopped never runs
};

}  // namespace Ostrel::Game
