#pragma once
// Unloads the scene of a load context. A context whose scene component is missing or destroyed has
// nothing to unload: the job completes at once.

#include "core/Job.h"
#include "core/JobLoadContext.h"
#include "platform/objects/Scene.h"
#include "platform/tasks/AsyncOperation.h"

namespace Ostrel::Framework {

class UnloadSceneJob final : public Job {
 public:
  // Only the context and loadAsync change what the job does. The context must outlive the job.
  UnloadSceneJob(JobLoadContext& loadContext, LoadSceneMode loadMode, bool loadAsync, bool mainScene,
                 float progressWeight)
      : Job(progressWeight),
        LoadContext(&loadContext),
        LoadMode(loadMode),
        LoadAsync(loadAsync),
        m_MainScene(mainScene) {}

  Task<> Execute() override;

  JobLoadContext* LoadContext;
  LoadSceneMode LoadMode;
  bool LoadAsync;

 private:
  [[maybe_unused]] bool m_MainScene;
  AsyncOperationRef m_Operation;
  bool isDone = false;
};

}  // namespace Ostrel::Framework
