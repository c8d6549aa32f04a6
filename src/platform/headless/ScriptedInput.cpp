/*
 * Plays input events scheduled by frame number in place of the current input source, which it
 * replaces for its lifetime. The scheduling methods go through Add, which keeps the list sorted by
 * frame, and Poll hands over what is due and moves an index past it.
 */
#include "platform/headless/ScriptedInput.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/loop/Time.h"

namespace Ostrel::Framework {

ScriptedInput::ScriptedInput() : m_Previous(Input::Source()) {
  Input::SetSource(this);
}

ScriptedInput::~ScriptedInput() {
  // Restores the earlier source only if this one is still installed. Nested scripts should end in
  // reverse order, and the earlier source must outlive this one.
  if (Input::Source() == this) Input::SetSource(m_Previous);
}

void ScriptedInput::Add(long frame, InputEvent::Type type, int id, Vector2 at) {
  // After every event of the same or an earlier frame, so a frame keeps the order of scheduling.
  auto it = std::upper_bound(m_Events.begin() + std::ptrdiff_t(m_Next), m_Events.end(), frame,
                             [](long f, const Scheduled& s) { return f < s.frame; });
  // The search starts at the first undelivered event, so the index stays valid; an event for a
  // past frame goes out at the next Poll.
  m_Events.insert(it, Scheduled{frame, InputEvent{type, id, at}});
}

void ScriptedInput::TouchDown(long frame, Vector2 at, int finger) {
  Add(frame, InputEvent::Type::TouchDown, finger, at);
}
void ScriptedInput::TouchMove(long frame, Vector2 to, int finger) {
  Add(frame, InputEvent::Type::TouchMove, finger, to);
}
void ScriptedInput::TouchUp(long frame, Vector2 at, int finger) {
  Add(frame, InputEvent::Type::TouchUp, finger, at);
}
void ScriptedInput::TouchCancel(long frame, int finger) {
  Add(frame, InputEvent::Type::TouchCancel, finger, {});
}
void ScriptedInput::MouseMove(long frame, Vector2 to) {
  Add(frame, InputEvent::Type::MouseMove, 0, to);
}
void ScriptedInput::MouseDown(long frame, Vector2 at, int button) {
  Add(frame, InputEvent::Type::MouseDown, button, at);
}
void ScriptedInput::MouseUp(long frame, Vector2 at, int button) {
  Add(frame, InputEvent::Type::MouseUp, button, at);
}
void ScriptedInput::DebugChord(long frame) {
  Add(frame, InputEvent::Type::DebugChord, 0, {});
}

void ScriptedInput::BackKey(long frame) {
  Add(frame, InputEvent::Type::BackKey, 0, {});
}

// Returns the release frame, so gestures can be chained. A drag from frame 10 with 4 moves presses
// at 10, moves at 11 to 14, reaching the end point at 14, and releases at 15. With zero or fewer
// moves it releases at 11.
long ScriptedInput::Drag(long frame, Vector2 from, Vector2 to, int moveFrames, int finger) {
  TouchDown(frame, from, finger);
  for (int i = 1; i <= moveFrames; ++i)
    TouchMove(frame + i, from + (to - from) * (float(i) / float(moveFrames)), finger);
  long release = frame + std::max(moveFrames, 0) + 1;
  TouchUp(release, to, finger);
  return release;
}

long ScriptedInput::MouseDrag(long frame, Vector2 from, Vector2 to, int moveFrames) {
  MouseDown(frame, from);
  for (int i = 1; i <= moveFrames; ++i)
    MouseMove(frame + i, from + (to - from) * (float(i) / float(moveFrames)));
  long release = frame + std::max(moveFrames, 0) + 1;
  MouseUp(release, to);
  return release;
}

// The release comes one frame later, so press and release fall on different frames.
long ScriptedInput::Tap(long frame, Vector2 at, int finger) {
  TouchDown(frame, at, finger);
  TouchUp(frame + 1, at, finger);
  return frame + 1;
}

void ScriptedInput::Poll(std::vector<InputEvent>& out) {
  // Events from skipped frames are still delivered, in order, and are appended to whatever the
  // list already holds.
  long now = Time::FrameCount();
  while (m_Next < m_Events.size() && m_Events[m_Next].frame <= now) out.push_back(m_Events[m_Next++].event);
}

}  // namespace Ostrel::Framework
