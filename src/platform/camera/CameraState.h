#pragma once
// Where a camera looks: the centre of the view in the plane, half the view's height in world units
// and the roll about the view axis in degrees (counter-clockwise).

#include "platform/math/Math.h"

namespace Ostrel::Framework {

struct CameraState {
  Vector2 Position;
  float OrthographicSize = 5;
  float Roll = 0;
};

}  // namespace Ostrel::Framework
