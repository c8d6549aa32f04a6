#pragma once
// Dyeing a colour with an agent's colour: the agent's hue and saturation, the colour's own
// brightness and transparency, so authored shading survives a change of owner.

#include "platform/math/ColorHsv.h"

namespace Ostrel::Game {

inline Framework::Color Dye(Framework::Color color, Framework::Color agent) {
  Framework::Hsv c = Framework::RgbToHsv(color), a = Framework::RgbToHsv(agent);
  return Framework::HsvToRgb({a.h, a.s, c.v, c.a});
}

}  // namespace Ostrel::Game
