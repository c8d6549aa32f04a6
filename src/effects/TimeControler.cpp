#include "effects/TimeControler.h"

#include <algorithm>
#include <cmath>

#include "effects/EnumJson.h"
#include "effects/MathHelper.h"

namespace Ostrel::Framework {

namespace {

constexpr std::array<std::string_view, 5> kPlayModeNames = {"FromBegin", "FromBeginOnce", "RandomInTime",
                                                            "RandomInTimeOnce", "OnPlay"};
constexpr std::array<std::string_view, 9> kEaseNames = {
    "Linear", "QuaterSin", "HalfSin", "Sin", "OutQuint", "OutElastic", "InOutCubic", "InCubic", "Digital"};

constexpr float kEndTolerance = 0.00001f;

}  // namespace

float TimeControler::Update(float delta) {
  if (Duration < MINIMAL_DURATION) Duration = MINIMAL_DURATION;
  m_OriginalT = m_SequenceT.Update(delta / Duration, delta);
  bool done = m_SequenceT.IsCompleted();
  float value;
  if (m_Completed) {
    value = GetT(1);
  } else {
    value = GetT(m_OriginalT);
    m_Completed = done;
    if (done && TIMING_COMPETED) TIMING_COMPETED();
  }
  m_OverridedTByFunction = value;
  return value;
}

float TimeControler::GetT(float t) const {
  const TimeDimension& d = TDimension;
  if (d.TSplit > 1) t = d.TSplitEaseCurve.Evaluate(t);

  // Yoyo plays the pass twice as fast, forward in the first half and backward in the second.
  float u = t, a = t;
  if (d.YoyoEmulation) {
    u = 2 * t;
    a = u <= 1 ? u : MathHelper::Modulo(u, 1);
  }

  // Steps: which of TSplit equal steps a falls in, and how far it is through that step's ramp.
  float m = 1, k = 1;
  if (d.TSplit >= 2) {
    float ramp = MathHelper::GetDistribution(d.TSplit, d.TSplitPercentDelay).first;
    m = 1.f / d.TSplit;
    k = std::trunc((a - 0.00001f) / m);
    float within = MathHelper::Modulo(a, m);
    // A step with no ramp at all (the whole step is hold) jumps at once instead of dividing by 0.
    a = ramp > 0 ? std::min(within / ramp, 1.f) : (within > 0 ? 1.f : 0.f);
  }

  float e = CustomEase ? EaseCurve.Evaluate(a) : GetTByFunction(a, EaseFunction);
  if (d.TSplit > 1) e = m * k + m * e;
  if (d.YoyoEmulation && u > 1) e = 1 - e;

  float x = d.TRange.x, y = d.TRange.y;
  float r;
  if (d.TShift != 0) {
    float w = std::abs(x - y);
    float wrapped = MathHelper::Modulo(e * w + d.TShift * w, w);
    if (wrapped < 0) wrapped += w;  // a negative phase still lands inside the range
    r = std::min(x, y) + wrapped;
    if (x > y) r = x + y - r;  // a descending range runs the same wrap mirrored within it
  } else {
    r = x + (y - x) * e;
  }

  if (MathHelper::EqualsInTolerance(t, 1, kEndTolerance)) {
    switch (d.TEndValue) {
      case TimeEndValue::End:
        return r;
      case TimeEndValue::Custom:
        return d.TEndValueCustom;
      case TimeEndValue::Start:
        return d.TShift == 0 ? x : r;
    }
  }
  return r;
}

float TimeControler::GetTByFunction(float t, EaseFunctions easeFunction) {
  t = std::clamp(t, 0.f, 1.f);
  float a = t - 1;
  // The rounded constants below are part of the look: curves end just short of their ideal values.
  switch (easeFunction) {
    case EaseFunctions::Linear:
      return t;
    case EaseFunctions::QuaterSin:
      return std::sin(1.57079f * t);
    case EaseFunctions::HalfSin:
      return std::sin(3.1415f * t);
    case EaseFunctions::Sin:
      return (std::cos(6.283f * std::fmod(t + 0.5f, 1.f)) + 1) * 0.5f;
    case EaseFunctions::OutQuint:
      return a * a * a * a * a + 1;
    case EaseFunctions::OutElastic:
      return std::pow(2.f, -10 * t) * std::sin((t - 0.0875f) * (2 * float(M_PI)) / 0.35f) + 1;
    case EaseFunctions::InOutCubic:
      return t < 0.5f ? 8 * t * t * t * t : 1 - 8 * a * a * a * a;
    case EaseFunctions::InCubic:
      return t * t * t;
    case EaseFunctions::Digital:
      break;
  }
  return t < 0.5f ? 1.f : 0.f;
}

void TimeControler::Reset(bool randomFirstDelay, bool randomDelay) {
  m_StartTimeSet = false;
  m_Completed = false;
  m_SequenceT.SetSettings(Loops, Delay, FirstDelay, SequenceLoops, SequenceLoopDelay, randomFirstDelay,
                          randomDelay);
}

void TimeControler::Stop() {
  m_StartTimeSet = false;
  m_Completed = false;
  m_SequenceT.SetSettings(0, Delay, FirstDelay, SequenceLoops, SequenceLoopDelay, false, false);
}

void TimeControler::ProcessPlay() {
  bool once = Mode == PlayMode::FromBeginOnce || Mode == PlayMode::RandomInTimeOnce;
  if (once && m_StartTimeSet) return;
  if (Mode == PlayMode::RandomInTime || Mode == PlayMode::RandomInTimeOnce)
    Reset(FirstDelay != 0, FirstDelay == 0);  // a random wait when one is authored, else a random phase
  else
    Reset(false, false);
  m_StartTimeSet = true;
  if (RESET_FROM_ENABLE) RESET_FROM_ENABLE();
}

void ReadJson(const Json& j, PlayMode& out, const std::string& path) {
  ReadEnumJson(j, out, path, kPlayModeNames);
}

void ReadJson(const Json& j, EaseFunctions& out, const std::string& path) {
  ReadEnumJson(j, out, path, kEaseNames);
}

void WriteJson(Json& j, PlayMode v) {
  WriteEnumJson(j, v, kPlayModeNames);
}

void WriteJson(Json& j, EaseFunctions v) {
  WriteEnumJson(j, v, kEaseNames);
}

}  // namespace Ostrel::Framework
