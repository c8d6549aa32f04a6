/*
 * Runs queued jobs in order, standing in as each job's progress receiver and scaling its reports
 * into that job's slice of the whole.
 */
#include "core/JobProcessor.h"

namespace Ostrel::Framework {

void JobProcessor::SetProgressInfo(IProgressInfo* info) {
  m_ProgressInfo = info;
  if (m_ProgressInfo) m_ProgressInfo->OnProgressChange(0);
}

void JobProcessor::OnProgressChange(float progress) {
  // With weights 1 and 3, the second job at 0.5 reports 0.25 + 0.75 * 0.5 = 0.625.
  if (m_ProgressInfo) m_ProgressInfo->OnProgressChange(m_CompletedProgress + m_JobProgressPart * progress);
}

Task<> JobProcessor::Execute(JobQueue jobQueue) {
  m_CompletedProgress = 0;
  m_OneProgressPart = 0;
  m_JobProgressPart = 0;
  m_Running = true;
  float totalWeight = 0;
  for (const auto& job : jobQueue) totalWeight += job->LoadProgressWeight;
  // Weights that sum to 0 leave the bar where it is rather than reporting NaN.
  m_OneProgressPart = totalWeight > 0 ? 1 / totalWeight : 0;
  // Taken before the loop because each pass shrinks the queue.
  const std::size_t count = jobQueue.size();
  for (std::size_t i = 0; i < count; ++i) {
    std::unique_ptr<Job> job = std::move(jobQueue.front());
    jobQueue.pop_front();
    job->SetProgressInfo(this);
    m_JobProgressPart = m_OneProgressPart * job->LoadProgressWeight;
    co_await job->Execute();
    m_CompletedProgress += m_JobProgressPart;
  }
  // The receiver lasts for one run; set it again before the next.
  m_ProgressInfo = nullptr;
  m_Running = false;
}

}  // namespace Ostrel::Framework
