#pragma once
// A small timeline that turns elapsed frame time into a shaped progress value: a first delay, passes
// with pauses between loops, repeats of the whole sequence, an easing (built-in or an authored curve)
// and the output shaping of its TimeDimension. Visual components own one each and map the value onto
// what they animate.
//
// The authored settings take effect on Play() (or Reset), which the owning component calls when it
// is enabled; a timeline that was never played loops forever without delays.

#include <functional>
#include <string>

#include "effects/AnimationCurve.h"
#include "effects/SequenceT.h"
#include "effects/TimeDimension.h"
#include "platform/assets/JsonFields.h"

namespace Ostrel::Framework {

// How the timeline restarts when its component is enabled.
enum class PlayMode { FromBegin = 0, FromBeginOnce = 1, RandomInTime = 2, RandomInTimeOnce = 3, OnPlay = 4 };

enum class EaseFunctions {
  Linear = 0,
  QuaterSin = 1,
  HalfSin = 2,
  Sin = 3,
  OutQuint = 4,
  OutElastic = 5,
  InOutCubic = 6,
  InCubic = 7,
  Digital = 8,
};

class TimeControler {
 public:
  static constexpr float MINIMAL_DURATION = 0.0001f;

  // Raised once when the whole timeline completes.
  std::function<void()> TIMING_COMPETED;
  // Raised whenever the play mode restarts the timeline.
  std::function<void()> RESET_FROM_ENABLE;

  float Duration = 1;    // seconds per pass
  float FirstDelay = 0;  // seconds before the first pass
  float Delay = 0;       // pause after each pass before the next loop
  int Loops = -1;        // passes per sequence; negative: forever; 0: completes at once
  float SequenceLoopDelay = 0;
  int SequenceLoops = 0;  // further repeats of the whole sequence; -1: forever
  PlayMode Mode = PlayMode::FromBegin;
  bool CustomEase = false;        // EaseCurve instead of EaseFunction
  bool OverrideDuration = false;  // read by owners that set Duration themselves
  AnimationCurve EaseCurve = AnimationCurve::EaseInOut();
  EaseFunctions EaseFunction = EaseFunctions::QuaterSin;
  TimeDimension TDimension;

  // The step callback of the inner counter.
  const std::function<void(ActionTypes)>& Action() const { return m_SequenceT.Inner().Action; }
  void SetAction(std::function<void(ActionTypes)> action) { m_SequenceT.Inner().Action = std::move(action); }

  // Advances by `delta` seconds and returns the shaped value.
  float Update(float delta);
  // Shapes a raw progress t in [0, 1]: steps, easing, yoyo, range and end value.
  float GetT(float t) const;
  static float GetTByFunction(float t, EaseFunctions easeFunction);

  // Applies the play mode; called when the owning component is enabled.
  void ProcessPlay();
  void Play() { ProcessPlay(); }
  void Reset(bool randomFirstDelay, bool randomDelay);
  // Ends the timeline: the next update completes it.
  void Stop();
  bool IsCompleted() const { return m_Completed; }
  bool IsLoopingProgressing() const { return m_SequenceT.Inner().IsProgressing(); }

  float Value() const { return m_OverridedTByFunction; }  // last output
  float OriginalT() const { return m_OriginalT; }         // last raw progress

  template <class V>
  void VisitFields(V& v) {
    v("Duration", Duration);
    v("FirstDelay", FirstDelay);
    v("Delay", Delay);
    v("Loops", Loops);
    v("SequenceLoopDelay", SequenceLoopDelay);
    v("SequenceLoops", SequenceLoops);
    v("_PlayMode", Mode);
    v("CustomEase", CustomEase);
    v("OverrideDuration", OverrideDuration);
    v("EaseCurve", EaseCurve);
    v("EaseFunction", EaseFunction);
    v("TDimension", TDimension);
  }

 private:
  float m_OverridedTByFunction = 0;
  SequenceT m_SequenceT;
  bool m_Completed = false;
  float m_OriginalT = 0;
  bool m_StartTimeSet = false;
};

// Authored as the name ("RandomInTime", "OutElastic") or its number.
void ReadJson(const Json& j, PlayMode& out, const std::string& path);
void ReadJson(const Json& j, EaseFunctions& out, const std::string& path);
void WriteJson(Json& j, PlayMode v);
void WriteJson(Json& j, EaseFunctions v);

}  // namespace Ostrel::Framework
