#pragma once
// The ray through a screen point for an orthographic camera that looks down the view axis (+z) from
// `position`, turned by `rotationDegrees` about that axis. orthographicSize is half the view's height
// in world units and aspect its width over its height; screen points are pixels from the lower-left
// corner of a screen `screenSize` pixels large. The ray starts in the camera's z plane, runs along
// +z, and passes through the world point that shows at that pixel.

#include "platform/math/Math.h"
#include "platform/math/Ray.h"

namespace Ostrel::Framework {

class CameraRay {
 public:
  static Ray ScreenPointToRay(Vector3 position, float rotationDegrees, float orthographicSize, float aspect,
                              Vector2 screenPoint, Vector2 screenSize) {
    float u = screenSize.x > 0 ? screenPoint.x / screenSize.x - 0.5f : 0;
    float v = screenSize.y > 0 ? screenPoint.y / screenSize.y - 0.5f : 0;
    Vector2 offset =
        Mathf::Rotate({u * 2 * orthographicSize * aspect, v * 2 * orthographicSize}, rotationDegrees);
    return Ray{{position.x + offset.x, position.y + offset.y, position.z}, {0, 0, 1}};
  }
};

}  // namespace Ostrel::Framework
