#pragma once
// One frame of the engine, in this order:
//   1. time advances by the step (scaled by the time scale);
//   2. Start for components enabled since the last frame, then Update for every enabled component;
//   3. end of frame: deferred destroys.
// Destroys requested inside a frame wait for step 3.

namespace Ostrel::Framework {

class FrameLoop {
 public:
  // Runs one frame of `unscaledStep` seconds; realStep is the wall-clock time (negative: the same).
  static void Frame(float unscaledStep, double realStep = -1);
};

}  // namespace Ostrel::Framework
