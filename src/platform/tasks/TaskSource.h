#pragma once
// A task completed by hand: code that learns of completion through a callback (a screen that was
// hidden, an outside service's answer posted to the main thread) hands out Task() and later calls
// SetResult or SetException, which resumes the waiting task at once. A source destroyed unfinished
// cancels its task (a task waiting on it is destroyed, since it could never resume).

#include <exception>
#include <stdexcept>
#include <utility>

#include "platform/tasks/Task.h"

namespace Ostrel::Framework {

template <class T = void>
class TaskSource {
 public:
  TaskSource() : m_State(new Detail::TaskState<T>()) {}
  ~TaskSource() {
    m_State->Cancel();
    m_State->Release();
  }
  TaskSource(const TaskSource&) = delete;
  TaskSource& operator=(const TaskSource&) = delete;

  // The task; each call gives another handle on the same task (await it once).
  Task<T> GetTask() {
    m_State->AddRef();
    return Task<T>(m_State);
  }
  bool IsCompleted() const { return m_State->IsFinished(); }

  template <class U = T>
  requires(!std::is_void_v<T>) void SetResult(U&& value) {
    CheckRunning();
    m_State->value.emplace(std::forward<U>(value));
    m_State->Succeed();
    m_State->ResumeWaiter();
  }
  void SetResult() requires std::is_void_v<T> {
    CheckRunning();
    m_State->Succeed();
    m_State->ResumeWaiter();
  }
  void SetException(std::exception_ptr failure) {
    CheckRunning();
    m_State->Fail(std::move(failure));
    m_State->ResumeWaiter();
  }

 private:
  void CheckRunning() const {
    if (m_State->IsFinished()) throw std::logic_error("The task source has already completed");
  }
  Detail::TaskState<T>* m_State;
};

}  // namespace Ostrel::Framework
