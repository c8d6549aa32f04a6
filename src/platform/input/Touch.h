#pragma once
// One finger on the screen during a frame. Phases per frame: Began in the frame it went down, Moved
// in a frame it moved, Stationary in a frame it did not, Ended in the frame it was lifted, Canceled
// when the system took it away; after Ended or Canceled it is gone the next frame.

#include "platform/math/Math.h"

namespace Ostrel::Framework {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int FingerId = 0;
  Vector2 Position;       // screen pixels from the lower-left corner
  Vector2 DeltaPosition;  // movement during this frame
  TouchPhase Phase = TouchPhase::Began;
};

}  // namespace Ostrel::Framework
