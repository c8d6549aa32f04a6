#pragma once
// One shield slot of a node drawn as a row of widgets: a shield picture and its glow, coloured
// together. The widget's object is shown while the slot holds a shield.

#include "platform/math/Math.h"

namespace Ostrel::Framework {
class SceneObject;
}

namespace Ostrel::Game {

class IShieldWidget {
 public:
  virtual void SetColor(Framework::Color shieldColor, Framework::Color glowColor) = 0;
  virtual Framework::SceneObject& WidgetObject() = 0;

 protected:
  ~IShieldWidget() = default;
};

}  // namespace Ostrel::Game
