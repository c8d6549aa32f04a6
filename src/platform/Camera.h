#pragma once
// An orthographic camera: it looks down the z axis at the graph plane from its object's position.
// Data only; the backend draws what it sees while the component is enabled.

#include "platform/Component.h"
#include "platform/Math.h"

namespace Ostrel::Framework {

class Camera : public Component {
  OSTREL_KEYS(Camera, Component)

 public:
  // Half the height of the view, in world units.
  float OrthographicSize = 10;
  Color BackgroundColor{0, 0, 0, 1};
};

}  // namespace Ostrel::Framework
