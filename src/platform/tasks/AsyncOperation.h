#pragma once
// Progress of a long engine step (loading or unloading a scene, releasing unused assets): a value
// from 0 to 1, done or not, and tasks that finish with it. The engine's own coroutine drives it;
// callers poll Progress each frame or await Completion.

#include <exception>
#include <memory>
#include <vector>

#include "platform/tasks/Task.h"
#include "platform/tasks/TaskSource.h"

namespace Ostrel::Framework {

class AsyncOperation {
 public:
  float Progress() const { return m_Progress; }
  bool IsDone() const { return m_Done; }
  // Set when the step failed; Completion tasks then fail with it.
  std::exception_ptr Failure() const { return m_Failure; }

  // A task that finishes when the operation does (at once when it has); any number may be made.
  Task<> Completion();

  // For the engine code that drives the operation.
  void SetProgress(float progress) { m_Progress = progress; }
  void Finish(std::exception_ptr failure = nullptr);

 private:
  float m_Progress = 0;
  bool m_Done = false;
  std::exception_ptr m_Failure;
  std::vector<std::unique_ptr<TaskSource<>>> m_Waiters;
};

using AsyncOperationRef = std::shared_ptr<AsyncOperation>;

}  // namespace Ostrel::Framework
