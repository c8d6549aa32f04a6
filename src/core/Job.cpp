/*
 * Forwards a job's progress to its receiver, holding an overshoot such as 1.2 at 1.
 */
#include "core/Job.h"

#include <algorithm>

namespace Ostrel::Framework {

void Job::SetProgress(float progress) {
  if (m_ProgressInfo) m_ProgressInfo->OnProgressChange(std::clamp(progress, 0.0f, 1.0f));
}

}  // namespace Ostrel::Framework
