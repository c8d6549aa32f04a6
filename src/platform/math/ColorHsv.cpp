/*
 * Converts between RGB and HSV by splitting the hue circle into six sectors.
 */
#include "platform/math/ColorHsv.h"

#include <algorithm>
#include <cmath>

namespace Ostrel::Framework {

Hsv RgbToHsv(Color c) {
  float max = std::max({c.r, c.g, c.b}), min = std::min({c.r, c.g, c.b}), d = max - min;
  Hsv out;
  out.v = max;
  out.a = c.a;
  out.s = max > 0 ? d / max : 0;
  // Greys would divide by zero below, so they leave with hue 0.
  if (d <= 0) return out;
  float h;
  if (max == c.r)
    h = (c.g - c.b) / d;
  else if (max == c.g)
    h = 2 + (c.b - c.r) / d;
  else
    h = 4 + (c.r - c.g) / d;
  h /= 6;
  // Hues between magenta and red come out negative: (1, 0, 0.5) gives -0.5 / 6 = -0.083, wrapped
  // to 0.917.
  out.h = h < 0 ? h + 1 : h;
  return out;
}

Color HsvToRgb(Hsv hsv) {
  float h = (hsv.h - std::floor(hsv.h)) * 6, s = std::clamp(hsv.s, 0.f, 1.f), v = hsv.v;
  // A tiny negative hue can round up to exactly 6 here; the remainder folds it back to sector 0.
  int sector = int(h) % 6;
  float f = h - std::floor(h);
  float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (sector) {
    case 0:
      return {v, t, p, hsv.a};
    case 1:
      return {q, v, p, hsv.a};
    case 2:
      return {p, v, t, hsv.a};
    case 3:
      return {p, q, v, hsv.a};
    case 4:
      return {t, p, v, hsv.a};
    default:
      return {v, p, q, hsv.a};
  }
}

}  // namespace Ostrel::Framework
