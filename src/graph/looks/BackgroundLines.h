#pragma once
// The set of ambient lines behind the board within a rectangle; it only holds them (each line
// animates itself). Create fills it with `count` lines spread across the rectangle's height.

#include <vector>

#include "platform/math/Math.h"
#include "platform/objects/Component.h"

namespace Ostrel::Game {

class BackgroundLine;

class BackgroundLines : public Framework::Component {
  OSTREL_KEYS(BackgroundLines, Framework::Component)

 public:
  // The rectangle (centre and size in the plane; z unused).
  Framework::Bounds m_Boundaries{{0, 0, 0}, {12, 20, 0}};
  std::vector<BackgroundLine*> m_Lines;

  static BackgroundLines* Create(Framework::SceneObject* parent, Framework::Bounds boundaries, int count);
};

}  // namespace Ostrel::Game
