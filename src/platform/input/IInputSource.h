#pragma once

#include <vector>

#include "platform/input/InputEvent.h"

namespace Ostrel::Framework {

// Where the frame loop's input step gets the events that happened since the last frame.
class IInputSource {
 public:
  virtual ~IInputSource() = default;
  // Appends the events for the frame now starting (Time::FrameCount() is that frame), in order.
  virtual void Poll(std::vector<InputEvent>& out) = 0;
};

}  // namespace Ostrel::Framework
