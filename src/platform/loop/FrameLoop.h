#pragma once
// One frame of the engine, in this order:
//   1. time: Time::BeginFrame (the frame count goes up, scaled time moves by step × time scale);
//   2. input: the input source fills this frame's Input state;
//   3. per-frame calls: Start for components enabled since the last frame, then Update for every
//      enabled component, in enabling order;
//   4. tweens advance (completion callbacks run here);
//   5. tasks: work posted from other threads, then the waits that are due (Wait.h);
//   6. end of frame: end-of-frame waits, board captures when no renderer takes them (FrameCapture),
//      then the destroys requested during the frame.
// Destroys requested inside a frame wait for step 6; outside a frame they happen at once.

namespace Ostrel::Framework {

class FrameLoop {
 public:
  // Runs one frame of `unscaledStep` seconds; realStep is the wall-clock time (negative: the same).
  static void Frame(float unscaledStep, double realStep = -1);
  // Runs frames of `step` until `done` holds or `maxFrames` ran; true when it holds (tests, tools).
  template <class F>
  static bool RunUntil(F&& done, float step, int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); ++i) Frame(step);
    return done();
  }
};

}  // namespace Ostrel::Framework
