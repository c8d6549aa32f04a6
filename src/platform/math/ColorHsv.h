#pragma once
// Hue, saturation and value of a colour (each 0 … 1) and back; alpha is carried through.

#include "platform/math/Math.h"

namespace Ostrel::Framework {

struct Hsv {
  float h = 0, s = 0, v = 0, a = 1;
};

Hsv RgbToHsv(Color c);
Color HsvToRgb(Hsv hsv);

}  // namespace Ostrel::Framework
