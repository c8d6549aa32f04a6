#pragma once
// How a timeline's eased progress is shaped into its output: cut into steps, played forward and
// back, mapped into a range with an optional phase shift, and what value a finished pass shows.

#include <string>

#include "effects/AnimationCurve.h"
#include "platform/assets/JsonFields.h"
#include "platform/math/Math.h"

namespace Ostrel::Framework {

enum class TimeEndValue { Start = 0, End = 1, Custom = 2 };

class TimeDimension {
 public:
  int TSplit = 1;                // number of eased steps
  float TSplitPercentDelay = 0;  // share of each step spent holding
  AnimationCurve TSplitEaseCurve = AnimationCurve::Linear();
  bool YoyoEmulation = false;  // forward then back within one pass
  Vector2 TRange{0, 1};        // output range, x at the start, y at the end
  float TShift = 0;            // phase shift within the range
  TimeEndValue TEndValue = TimeEndValue::End;
  float TEndValueCustom = 0;

  template <class V>
  void VisitFields(V& v) {
    v("TSplit", TSplit);
    v("TSplitPercentDelay", TSplitPercentDelay);
    v("TSplitEaseCurve", TSplitEaseCurve);
    v("YoyoEmulation", YoyoEmulation);
    v("TRange", TRange);
    v("TShift", TShift);
    v("TEndValue", TEndValue);
    v("TEndValueCustom", TEndValueCustom);
  }
};

// Authored as the name ("Custom") or its number.
void ReadJson(const Json& j, TimeEndValue& out, const std::string& path);
void WriteJson(Json& j, TimeEndValue v);

}  // namespace Ostrel::Framework
