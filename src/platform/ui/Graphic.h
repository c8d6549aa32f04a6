#pragma once
// A visible UI element: a colour, whether it catches the pointer, whether masks clip it. Images
// and texts derive from it; the backend draws the display area's graphics in drawing order.

#include "platform/math/Math.h"
#include "platform/objects/Component.h"

namespace Ostrel::Framework {

class Graphic : public Component {
  OSTREL_KEYS(Graphic, Component)

 public:
  Color color;
  // Catches the pointer where it lies over the element.
  bool RaycastTarget = true;
  // Clipped by rectangular masks above it.
  bool Maskable = true;
};

}  // namespace Ostrel::Framework
