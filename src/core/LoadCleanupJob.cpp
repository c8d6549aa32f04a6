/*
 * Collects garbage before and after an asset release, which is polled once per frame, and reports
 * 0, 0.5 and 1 as progress.
 */
#include "core/LoadCleanupJob.h"

#include "platform/objects/Memory.h"
#include "platform/tasks/Wait.h"

namespace Ostrel::Framework {

Task<> LoadCleanupJob::Execute() {
  SetProgress(0);
  co_await Wait::NextFrame();
  Memory::CollectGarbage();
  co_await Wait::Frames(2);
  AsyncOperationRef release = Memory::ReleaseUnusedAssets();
  SetProgress(0.5f);
  while (!release->IsDone()) co_await Wait::NextFrame();
  co_await Wait::NextFrame();
  Memory::CollectGarbage();
  co_await Wait::Frames(2);
  SetProgress(1);
}

}  // namespace Ostrel::Framework
