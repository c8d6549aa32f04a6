/*
 * Evaluates keyed curves, builds the two stock ones and reads them from JSON. The constructor,
 * AddKey and the JSON reader each leave the keys in ascending time. Evaluate relies on that order
 * for its end checks and its linear walk.
 */
#include "effects/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Ostrel::Framework {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_Keys(std::move(keys)) {
  SortKeys();
}

AnimationCurve AnimationCurve::EaseInOut() {
  return AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}});
}

AnimationCurve AnimationCurve::Linear() {
  return AnimationCurve({{0, 0, 1, 1}, {1, 1, 1, 1}});
}

void AnimationCurve::AddKey(Keyframe key) {
  // upper_bound places a key after existing ones of equal time, so two keys at one time form a
  // jump in insertion order.
  auto at = std::upper_bound(m_Keys.begin(), m_Keys.end(), key.Time,
                             [](float t, const Keyframe& k) { return t < k.Time; });
  m_Keys.insert(at, key);
}

void AnimationCurve::SortKeys() {
  // Stable, so keys sharing a time keep their authored order and a jump keeps its direction.
  std::stable_sort(m_Keys.begin(), m_Keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.Time < b.Time; });
}

float AnimationCurve::Evaluate(float time) const {
  if (m_Keys.empty()) return 0;
  // These two checks also settle a one-key curve, so the walk below has at least two keys.
  if (time <= m_Keys.front().Time) return m_Keys.front().Value;
  if (time >= m_Keys.back().Time) return m_Keys.back().Value;
  std::size_t i = 1;
  while (m_Keys[i].Time < time) ++i;  // the last key's time exceeds `time`, so this stops
  const Keyframe& a = m_Keys[i - 1];
  const Keyframe& b = m_Keys[i];
  float span = b.Time - a.Time;
  if (span <= 0) return b.Value;
  // Tested before the blend, where an infinite tangent times a zero weight would give NaN.
  if (std::isinf(a.OutTangent) || std::isinf(b.InTangent)) return a.Value;
  float s = (time - a.Time) / span;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  // Tangents are slopes per unit of time, so span rescales them to s. EaseInOut at 0.25 has only
  // the h01 term left: 3 * 0.0625 - 2 * 0.015625 = 0.15625.
  return h00 * a.Value + h10 * span * a.OutTangent + h01 * b.Value + h11 * span * b.InTangent;
}

void ReadJson(const Json& j, Keyframe& out, const std::string& path) {
  if (j.is_array()) {
    if (j.size() < 2 || j.size() > 4)
      throw JsonFieldError(path, "expected [time, value, inTangent?, outTangent?]");
    float* parts[] = {&out.Time, &out.Value, &out.InTangent, &out.OutTangent};
    // Elements left out keep what `out` already held, 0 in a fresh Keyframe.
    for (std::size_t i = 0; i < j.size(); ++i)
      ReadJson(j[i], *parts[i], path + "[" + std::to_string(i) + "]");
    return;
  }
  ReadFields(j, out, path);
}

void ReadJson(const Json& j, AnimationCurve& out, const std::string& path) {
  ReadFields(j, out, path);
  out.SortKeys();
}

}  // namespace Ostrel::Framework
