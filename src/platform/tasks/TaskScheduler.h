#pragma once
// Resumes waiting tasks from the frame loop, on the main thread. The frame loop calls ResumeDue in its
// task step and RunEndOfFrame at the end of the frame (FrameLoop.h has the whole order); the waits
// themselves are in Wait.h.

#include <cstddef>
#include <exception>
#include <functional>
#include <vector>

#include "platform/tasks/Coroutine.h"

namespace Ostrel::Framework {

// One suspended wait, kept in the waiting coroutine's frame while it waits.
struct WaitRequest {
  enum class Kind { Frame, GameTime, RealTime, Until, EndOfFrame };
  Kind kind = Kind::Frame;
  long frame = 0;                   // Frame: resume in this frame; others: the frame the wait began in
  double due = 0;                   // GameTime / RealTime: the clock value to reach
  std::function<bool()> condition;  // Until
  Coro::coroutine_handle<> waiter;
  std::exception_ptr failure;  // a condition that threw: rethrown into the waiting task
};

class TaskScheduler {
 public:
  // Times within this many seconds of the due time count as reached, so that float frame steps
  // (0.02 s ten times) land on the frame one expects (200 ms).
  static constexpr double TIME_TOLERANCE = 1e-6;

  static void Add(WaitRequest* request);

  // The task step: runs what worker threads posted, then checks every wait and resumes the due ones
  // in the order they began. Waits that begin during the step are checked from the next frame on.
  static void ResumeDue();
  // End of frame: resumes the end-of-frame waits that began before this step.
  static void RunEndOfFrame();

  // Queues `action` to run on the main thread in the next task step. Safe from any thread.
  static void PostToMainThread(std::function<void()> action);

  // Number of waits pending (end-of-frame ones included).
  static std::size_t WaitingCount();
  // Destroys every waiting task, and with them the tasks waiting on those (tests and shutdown).
  static void Reset();

 private:
  static bool IsDue(const WaitRequest& request);
  static void RunPosted();
};

}  // namespace Ostrel::Framework
