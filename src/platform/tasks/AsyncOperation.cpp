/*
 * Gives each caller of Completion its own task and settles the waiting ones together in Finish.
 */
#include "platform/tasks/AsyncOperation.h"

namespace Ostrel::Framework {

Task<> AsyncOperation::Completion() {
  // Finish settles waiters only once, so a later caller gets an already finished or failed task.
  if (m_Done) {
    if (m_Failure) {
      TaskSource<> failed;
      failed.SetException(m_Failure);
      return failed.GetTask();
    }
    return Task<>::Completed();
  }
  m_Waiters.push_back(std::make_unique<TaskSource<>>());
  return m_Waiters.back()->GetTask();
}

void AsyncOperation::Finish(std::exception_ptr failure) {
  // The first outcome stands; later calls change nothing.
  if (m_Done) return;
  m_Done = true;
  m_Failure = failure;
  if (!failure) m_Progress = 1;
  // A resumed waiter may ask for another Completion: take the list first.
  auto waiters = std::move(m_Waiters);
  m_Waiters.clear();
  for (auto& waiter : waiters) {
    if (failure)
      waiter->SetException(failure);
    else
      waiter->SetResult();
  }
}

}  // namespace Ostrel::Framework
