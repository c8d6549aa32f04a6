#pragma once
// An authored curve: keys with in and out tangents, evaluated as a cubic Hermite spline between
// neighbouring keys, as editors draw them. Before the first key and after the last the curve holds
// the end value. An infinite tangent makes the segment a step (it holds the left key's value).
//
// JSON: {"Keys": [{"Time": 0, "Value": 0, "InTangent": 0, "OutTangent": 0}, ...]}; a key may also be
// written [time, value, inTangent, outTangent] (tangents optional, 0). Keys are sorted by time on
// reading, so Evaluate can walk them in order.

#include <string>
#include <vector>

#include "platform/assets/JsonFields.h"

namespace Ostrel::Framework {

struct Keyframe {
  float Time = 0;
  float Value = 0;
  float InTangent = 0;
  float OutTangent = 0;

  template <class V>
  void VisitFields(V& v) {
    v("Time", Time);
    v("Value", Value);
    v("InTangent", InTangent);
    v("OutTangent", OutTangent);
  }
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // Two keys (0, 0) and (1, 1) with flat tangents: a smooth ease-in-out.
  static AnimationCurve EaseInOut();
  // Two keys (0, 0) and (1, 1) with tangent 1: the identity on [0, 1].
  static AnimationCurve Linear();

  // Value at `time`; 0 for a curve without keys. Allocation-free.
  float Evaluate(float time) const;

  // Inserts a key keeping the keys in time order.
  void AddKey(Keyframe key);
  const std::vector<Keyframe>& Keys() const { return m_Keys; }

  template <class V>
  void VisitFields(V& v) {
    v("Keys", m_Keys);
  }

 private:
  friend void ReadJson(const Json& j, AnimationCurve& out, const std::string& path);
  void SortKeys();

  std::vector<Keyframe> m_Keys;
};

void ReadJson(const Json& j, Keyframe& out, const std::string& path);
void ReadJson(const Json& j, AnimationCurve& out, const std::string& path);

}  // namespace Ostrel::Framework
