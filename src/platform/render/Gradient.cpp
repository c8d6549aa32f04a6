/*
 * Evaluates a colour gradient by sampling the colour keys and the alpha keys separately through
 * one shared helper, so the two lists need not match in length or times. The alpha always comes
 * from the alpha keys, or is 1 without them, and replaces whatever the colour keys carry.
 */
#include "platform/render/Gradient.h"

namespace Ostrel::Framework {

namespace {
// Keys are taken in time order as authored; the value between two keys blends linearly.
template <class Key, class Get>
auto Sample(const std::vector<Key>& keys, float time, Get get) -> decltype(get(keys[0])) {
  if (time <= keys.front().Time) return get(keys.front());
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (time > keys[i].Time) continue;
    float span = keys[i].Time - keys[i - 1].Time;
    // Keys at 0.2 and 0.6 asked at 0.3 give t = 0.25.
    float t = span > 0 ? (time - keys[i - 1].Time) / span : 1;
    auto a = get(keys[i - 1]), b = get(keys[i]);
    if constexpr (std::is_same_v<decltype(a), float>)
      return a + (b - a) * t;
    else
      return Color::Lerp(a, b, t);
  }
  return get(keys.back());
}
}  // namespace

Gradient Gradient::Single(Color color, std::vector<GradientAlphaKey> alphaKeys) {
  Gradient g;
  // Evaluate would overwrite this alpha anyway.
  color.a = 1;
  g.ColorKeys = {{color, 0}, {color, 1}};
  g.AlphaKeys = std::move(alphaKeys);
  return g;
}

Color Gradient::Evaluate(float time) const {
  Color c = ColorKeys.empty() ? Color()
                              : Sample(ColorKeys, time, [](const GradientColorKey& k) { return k.Color; });
  c.a = AlphaKeys.empty() ? 1.f : Sample(AlphaKeys, time, [](const GradientAlphaKey& k) { return k.Alpha; });
  return c;
}

}  // namespace Ostrel::Framework
