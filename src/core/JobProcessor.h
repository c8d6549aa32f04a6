#pragma once
// Runs a queue of jobs one after another and reports their combined progress: each job moves the
// bar by its weight's share of the queue's total weight.
//
// A job that fails ends the run where it is: the jobs after it do not run, the processor stays
// marked running and keeps its receiver, and the failure reaches whoever awaits Execute.

#include <deque>
#include <memory>

#include "core/IProgressInfo.h"
#include "core/Job.h"
#include "platform/tasks/Task.h"

namespace Ostrel::Framework {

class JobProcessor final : public IProgressInfo {
 public:
  using JobQueue = std::deque<std::unique_ptr<Job>>;

  // Reports 0 to a new receiver at once, so a bar shown mid-run starts from empty.
  void SetProgressInfo(IProgressInfo* info);
  // A queue whose weights sum to 0 reports 0 until it ends.
  Task<> Execute(JobQueue jobQueue);

  void OnProgressChange(float progress) override;
  bool IsRunning() const { return m_Running; }

 private:
  IProgressInfo* m_ProgressInfo = nullptr;
  float m_CompletedProgress = 0;
  float m_OneProgressPart = 0;
  float m_JobProgressPart = 0;
  bool m_Running = false;
};

}  // namespace Ostrel::Framework
