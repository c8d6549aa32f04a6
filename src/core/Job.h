#pragma once
// One step of a scene change. A job reports its own progress from 0 to 1; the processor that runs it
// turns that into its share of the overall progress.

#include "core/IProgressInfo.h"
#include "platform/tasks/Task.h"

namespace Ostrel::Framework {

class Job {
 public:
  explicit Job(float progressWeight) : LoadProgressWeight(progressWeight) {}
  virtual ~Job() = default;
  Job(const Job&) = delete;
  Job& operator=(const Job&) = delete;

  void SetProgressInfo(IProgressInfo* info) { m_ProgressInfo = info; }
  virtual Task<> Execute() = 0;

  // The job's share of the overall progress, relative to the other jobs of its queue.
  float LoadProgressWeight;

 protected:
  // Reports the value clamped to [0, 1], when someone listens.
  void SetProgress(float progress);

 private:
  IProgressInfo* m_ProgressInfo = nullptr;
};

}  // namespace Ostrel::Framework
