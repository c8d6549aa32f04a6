#pragma once
// A colour that changes over a 0 … 1 time: colour keys and alpha keys, each blended linearly between
// neighbouring keys and held beyond the first and last. No keys: white, opaque.

#include <vector>

#include "platform/assets/JsonFields.h"
#include "platform/math/Math.h"

namespace Ostrel::Framework {

struct GradientColorKey {
  Framework::Color Color;
  float Time = 0;
  template <class V>
  void VisitFields(V& v) {
    v("Color", Color);
    v("Time", Time);
  }
};

struct GradientAlphaKey {
  float Alpha = 1;
  float Time = 0;
  template <class V>
  void VisitFields(V& v) {
    v("Alpha", Alpha);
    v("Time", Time);
  }
};

struct Gradient {
  std::vector<GradientColorKey> ColorKeys;
  std::vector<GradientAlphaKey> AlphaKeys;

  // One colour throughout, with the given alpha keys (fades over a particle's life).
  static Gradient Single(Color color, std::vector<GradientAlphaKey> alphaKeys = {});
  Color Evaluate(float time) const;

  template <class V>
  void VisitFields(V& v) {
    v("ColorKeys", ColorKeys);
    v("AlphaKeys", AlphaKeys);
  }
};

}  // namespace Ostrel::Framework
