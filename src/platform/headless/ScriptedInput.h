#pragma once
// The headless input source: touches, mouse buttons and the back key scripted at given frames, so a
// test or korvane-cli can press, drag and release exactly. An event scheduled for frame F is applied
// in the input step of frame F (Time::FrameCount() == F then); events of one frame keep the order in
// which they were scheduled, and events scheduled for a frame already past arrive in the next one.
//
//   ScriptedInput input;               // becomes the input source while it lives
//   input.Drag(Time::FrameCount() + 1, {100, 200}, {300, 200}, 4);

#include <vector>

#include "platform/input/IInputSource.h"
#include "platform/input/InputEvent.h"

namespace Ostrel::Framework {

class ScriptedInput final : public IInputSource {
 public:
  ScriptedInput();
  ~ScriptedInput() override;
  ScriptedInput(const ScriptedInput&) = delete;
  ScriptedInput& operator=(const ScriptedInput&) = delete;

  void TouchDown(long frame, Vector2 at, int finger = 0);
  void TouchMove(long frame, Vector2 to, int finger = 0);
  void TouchUp(long frame, Vector2 at, int finger = 0);
  void TouchCancel(long frame, int finger = 0);
  void MouseMove(long frame, Vector2 to);
  void MouseDown(long frame, Vector2 at, int button = 0);
  void MouseUp(long frame, Vector2 at, int button = 0);
  void BackKey(long frame);
  void DebugChord(long frame);

  // A finger down at `frame`, moved in a straight line over the next `moveFrames` frames (one move
  // per frame, the last at `to`), lifted the frame after; returns the frame of the release.
  long Drag(long frame, Vector2 from, Vector2 to, int moveFrames, int finger = 0);
  // The same with the primary mouse button.
  long MouseDrag(long frame, Vector2 from, Vector2 to, int moveFrames);
  // Down at `frame`, up the frame after; returns the frame of the release.
  long Tap(long frame, Vector2 at, int finger = 0);

  std::size_t Pending() const { return m_Events.size() - m_Next; }
  void Poll(std::vector<InputEvent>& out) override;

 private:
  struct Scheduled {
    long frame;
    InputEvent event;
  };
  void Add(long frame, InputEvent::Type type, int id, Vector2 at);
  std::vector<Scheduled> m_Events;  // sorted by frame, stable
  std::size_t m_Next = 0;
  IInputSource* m_Previous;
};

}  // namespace Ostrel::Framework
