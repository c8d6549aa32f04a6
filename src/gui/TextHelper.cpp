/*
 * Writes one string to up to three text components and counts numbers with a tween. Every write
 * goes through SetText, which looks for the components if none is set, skips those already showing
 * the string and calls OnSetText once if anything changed. The counting methods first stop the
 * previous run, then start a tween at once or after a real-time wait. The generation number ties a
 * waiting start to the run that asked for it.
 */
#include "gui/TextHelper.h"

#include <cmath>

#include "gui/NumberFormat.h"
#include "platform/loop/Time.h"
#include "platform/objects/SceneObject.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/Wait.h"

namespace Ostrel::Game {

using namespace Framework;

bool TextHelper::IsInitialized() const {
  return Text || RichTextUi || RichTextWorld;
}

void TextHelper::TryToInitialize() {
  // One reference set in the editor is enough to skip the search, so the other kinds are then not
  // looked for.
  if (IsInitialized()) return;
  for (auto* text : GetSceneObject().GetComponents<Framework::Text>()) {
    // RichText is itself a Text, so the search returns both kinds and the cast sorts them; the
    // first of each kind is kept.
    if (auto* rich = dynamic_cast<RichText*>(text)) {
      if (!RichTextUi) RichTextUi = rich;
    } else if (!Text) {
      Text = text;
    }
  }
  if (!RichTextWorld) RichTextWorld = GetSceneObject().GetComponent<WorldText>();
}

void TextHelper::SetText(const std::string& text) {
  TryToInitialize();
  bool changed = false;
  for (Framework::Text* target :
       {static_cast<Framework::Text*>(Text.Get()), static_cast<Framework::Text*>(RichTextUi.Get())}) {
    if (target && target->GetText() != text) {
      target->SetText(text);
      changed = true;
    }
  }
  if (WorldText* world = RichTextWorld.Get(); world && world->Text != text) {
    world->Text = text;
    changed = true;
  }
  if (changed && OnSetText) OnSetText();
}

std::string TextHelper::FormatNumber(std::int64_t number) const {
  return m_Prefix + NumberFormat::Grouped(number) + m_Suffix;
}

void TextHelper::SetNumber(std::int64_t number) {
  _currentNumber = number;
  // With _clearZero a zero shows as nothing at all, without prefix or suffix, though the current
  // number is still stored as 0.
  if (number == 0 && _clearZero)
    SetText(std::string());
  else
    SetText(FormatNumber(number));
}

void TextHelper::SetText(float number, int maxPrecision) {
  SetText(m_Prefix + NumberFormat::Decimal(number, maxPrecision) + m_Suffix);
}

void TextHelper::StopTweeen() {
  // A run may still be waiting for its delay or already be counting: the new generation cancels
  // the first case, the kill ends the second.
  ++m_Generation;
  m_LastTweener.Kill();
}

void TextHelper::ApplyRealTimeSpeed() {
  // Real-time speed: scaled steps sped up by the inverse of the time scale; a stopped clock
  // would need an infinite factor, so real time runs it then.
  float scale = Time::TimeScale();
  // At a time scale of 0.5 the speed becomes 2, so a one-second count still takes one real second.
  if (scale > 0)
    m_LastTweener.SetRealTime(false).SetSpeed(1 / scale);
  else
    m_LastTweener.SetRealTime(true).SetSpeed(1);
}

void TextHelper::AfterDelay(float delay, std::function<void()> start) {
  if (delay <= 0) {
    start();
    return;
  }
  int generation = m_Generation;
  ObjectRef<TextHelper> self = this;
  // The values go in as parameters, not captures: the coroutine frame keeps its own parameters,
  // while captures would be gone with this temporary lambda once the task is suspended.
  [](ObjectRef<TextHelper> helper, int expected, float seconds, std::function<void()> run) -> Task<> {
    co_await Wait::RealMilliseconds(int(std::lround(seconds * 1000)));
    // During the wait the helper may have been destroyed or another run begun, so both are checked
    // before the start function, which uses the helper, is run.
    if (helper && helper->m_Generation == expected) run();
  }(self, generation, delay, std::move(start))
                                                                                                  .Forget();
}

void TextHelper::UpdateAnimatedText(bool completed) {
  if (_clearZero && _currentNumber == 0) {
    SetText(std::string());
  } else {
    bool write = true;
    // This limits how often the text is written, not the count itself. With a duration of 0.1 and
    // steps of 0.016 seconds, the first write comes on the seventh step; a completed count writes
    // regardless of the time left.
    if (_UpdateDuration != 0 && _OverrideDurationUpdate) {
      m_Timeout -= Time::UnscaledDeltaTime();
      write = m_Timeout <= 0 || completed;
      if (write) m_Timeout = _UpdateDuration;
    }
    if (write) {
      SetText(FormatNumber(_currentNumber));
      if (completed) SIGNAL_ANIMATION_TEXT_COMPLETED.Dispatch();
    }
  }
  // The time scale can change during a count, so with this flag the speed is worked out again on
  // each step; without it the speed set at the start stays.
  if (_UnScaledTime) ApplyRealTimeSpeed();
}

void TextHelper::SetNumberWithAnimation(std::int64_t number, float animationTime, float delay,
                                        std::function<void(std::int64_t)> onTickCompleted,
                                        std::function<void()> onFinished) {
  StopTweeen();
  // With nothing to count, the number is written at once: the delay is not waited for and
  // onTickCompleted is not called, but onFinished is.
  if (animationTime <= 0 || number == _currentNumber) {
    SetNumber(number);
    if (onFinished) onFinished();
    return;
  }
  m_Timeout = _UpdateDuration;
  std::int64_t from = _currentNumber;
  AfterDelay(delay, [this, from, number, animationTime, onTickCompleted, onFinished] {
    m_LastTweener = Tween::Value(float(from), float(number), animationTime,
                                 [this, onTickCompleted](float value) {
                                   auto whole = std::int64_t(std::llround(value));
                                   // Steps that round to the same number are not reported, and a
                                   // fast count can pass over some: steps of 0.6 and 2.7 report 1
                                   // and 3.
                                   if (whole != _currentNumber) {
                                     _currentNumber = whole;
                                     if (onTickCompleted) onTickCompleted(whole);
                                   }
                                   UpdateAnimatedText(false);
                                 })
                        .SetEase(Ease::Linear)
                        .SetLink(&GetSceneObject())
                        .OnComplete([this, number, onFinished] {
                          UpdateAnimatedText(true);
                          // The tween runs in float, which cannot hold every whole number above
                          // 16,777,216, so the exact target is written last: 16,777,217 would
                          // otherwise end as 16,777,216.
                          SetNumber(number);
                          if (onFinished) onFinished();
                        });
    ApplyRealTimeSpeed();
  });
}

// Unlike the whole-number count, this leaves _currentNumber alone, and onTickCompleted hears the
// value of each step, before the text is written.
void TextHelper::SetNumberWithAnimationFloat(float fromNumber, float toNumber, int maxPrecision,
                                             float animationTime, float delay,
                                             std::function<void(float)> onTickCompleted,
                                             std::function<void()> onFinished) {
  StopTweeen();
  if (animationTime <= 0) {
    SetText(toNumber, maxPrecision);
    if (onFinished) onFinished();
    return;
  }
  AfterDelay(delay, [=, this] {
    m_LastTweener = Tween::Value(fromNumber, toNumber, animationTime,
                                 [this, maxPrecision, onTickCompleted](float value) {
                                   if (onTickCompleted) onTickCompleted(value);
                                   SetText(value, maxPrecision);
                                   if (_UnScaledTime) ApplyRealTimeSpeed();
                                 })
                        .SetEase(Ease::Linear)
                        .SetLink(&GetSceneObject())
                        .OnComplete([this, toNumber, maxPrecision, onFinished] {
                          SetText(toNumber, maxPrecision);
                          if (onFinished) onFinished();
                        });
    ApplyRealTimeSpeed();
  });
}

}  // namespace Ostrel::Game
