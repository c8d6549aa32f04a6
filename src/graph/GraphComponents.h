#pragma once
// The graph's component types under their class names, for content templates ("$type": "Edge").

namespace Ostrel::Game {

// Registers Graph, Edge, the four node classes, the three packet classes, the two packet effects,
// the capture burst and TemplateCache; repeated calls do nothing.
void RegisterGraphComponents();

}  // namespace Ostrel::Game
