#pragma once
// The waits a task can `co_await`. In the frame loop, "frame F" is the frame whose Time::FrameCount()
// is F; a wait that begins between frames belongs to the frame that ran last. Every wait resumes on the
// main thread, in the task step of a frame (after the components' Update and the tweens), except
// EndOfFrame, which resumes in the end-of-frame step. Frame and time waits begin when made (so
// make them in the co_await). A wait begun in frame F:
//
//   NextFrame()            resumes in the task step of frame F+1.
//   Frames(n)              resumes in the task step of frame F+n; n <= 0 does not suspend.
//   EndOfFrame()           resumes at the end of frame F when begun before that frame's end-of-frame
//                          step, otherwise (between frames, or inside the step) at the end of F+1.
//   Milliseconds(ms)       scaled game time (Time::TimeSinceStart): resumes in the task step of the
//                          first frame after F whose time has reached the start time + ms (a time scale
//                          of 0 holds it). ms <= 0 resumes in frame F+1.
//   RealMilliseconds(ms)   the same on real time (Time::RealtimeSinceStartup), which the time scale
//                          does not touch.
//   Until(condition)       checks the condition when awaited (true: no suspension), then in the task
//                          step of every frame after F (F: the frame it was awaited in); resumes in
//                          the first step where it holds. A condition that throws fails the waiting
//                          task with that exception.
//
// Within one task step the conditions are all checked first, then the due waits resume in the order
// they began, so something a resumed task changes is seen by the other waits in the next frame.

#include <functional>
#include <utility>

#include "platform/loop/Time.h"
#include "platform/tasks/TaskScheduler.h"

namespace Ostrel::Framework {

class Wait {
 public:
  class Awaiter {
   public:
    bool await_ready() const {
      return m_Ready || (m_Request.kind == WaitRequest::Kind::Until && m_Request.condition());
    }
    void await_suspend(Coro::coroutine_handle<> waiter) {
      if (m_Request.kind == WaitRequest::Kind::Until) m_Request.frame = Time::FrameCount();
      m_Request.waiter = waiter;
      TaskScheduler::Add(&m_Request);
    }
    void await_resume() {
      if (m_Request.failure) std::rethrow_exception(m_Request.failure);
    }

   private:
    friend class Wait;
    Awaiter(WaitRequest::Kind kind, long frame, double due, bool ready = false) : m_Ready(ready) {
      m_Request.kind = kind;
      m_Request.frame = frame;
      m_Request.due = due;
    }
    bool m_Ready;
    WaitRequest m_Request;
  };

  static Awaiter NextFrame() { return Frames(1); }
  static Awaiter Frames(int count) {
    return {WaitRequest::Kind::Frame, Time::FrameCount() + count, 0, count <= 0};
  }
  static Awaiter EndOfFrame() { return {WaitRequest::Kind::EndOfFrame, Time::FrameCount(), 0}; }
  static Awaiter Milliseconds(int ms) {
    return {WaitRequest::Kind::GameTime, Time::FrameCount(), Time::TimeSinceStart() + ms / 1000.0};
  }
  static Awaiter RealMilliseconds(int ms) {
    return {WaitRequest::Kind::RealTime, Time::FrameCount(), Time::RealtimeSinceStartup() + ms / 1000.0};
  }
  static Awaiter Until(std::function<bool()> condition) {
    Awaiter a{WaitRequest::Kind::Until, Time::FrameCount(), 0};
    a.m_Request.condition = std::move(condition);
    return a;
  }
};

}  // namespace Ostrel::Framework
