#pragma once
// Stand-ins for the engine layer's line and particle renderers, holding only the values the graph
// sets (edge line ends, effect start colours). They carry no drawing and exist only until the
// renderer components are in the build; nothing outside src/graph uses them.

#include "platform/Component.h"
#include "platform/Math.h"

namespace Ostrel::Game {

class StandInLine : public Framework::Component {
 public:
  Framework::Vector3 Start, End;
};

class StandInParticles : public Framework::Component {
 public:
  Framework::Color StartColor;
};

}  // namespace Ostrel::Game
