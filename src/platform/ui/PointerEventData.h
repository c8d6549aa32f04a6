#pragma once
// What a control learns about one pointer (a finger or the mouse) during a press.

#include "platform/math/Math.h"

namespace Ostrel::Framework {

struct PointerEventData {
  int PointerId = 0;
  Vector2 Position;       // now, in display-area pixels
  Vector2 PressPosition;  // where the press began
  Vector2 Delta;          // movement since the last event
  bool Dragging = false;  // moved past the drag threshold
};

}  // namespace Ostrel::Framework
