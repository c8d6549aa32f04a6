#pragma once
// Dyeing a colour with an agent's colour: the agent's hue and saturation, the colour's own
// brightness and transparency, so authored shading survives a change of owner.

#include "platform/math/ColorHsv.h"

namespace Ostrel::Game {

inline Framework::Color Dye(Framework::Color color, const Framework::Hsv& agent) {
  Framework::Hsv c = Framework::RgbToHsv(color);
  return Framework::HsvToRgb({agent.h, agent.s, c.v, c.a});
}

// The same for one colour; dyeing many with one agent, convert the agent's colour once.
inline Framework::Color Dye(Framework::Color color, Framework::Color agent) {
  return Dye(color, Framework::RgbToHsv(agent));
}

}  // namespace Ostrel::Game
