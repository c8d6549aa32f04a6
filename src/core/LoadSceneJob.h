#pragma once
// Loads a scene by name and fills the load context with it once the scene manager reports it loaded.

#include <string>

#include "core/Job.h"
#include "core/JobLoadContext.h"
#include "platform/objects/Scene.h"
#include "platform/tasks/AsyncOperation.h"

namespace Ostrel::Framework {

class LoadSceneJob final : public Job {
 public:
  // mainScene: make the scene the active one as soon as it is loaded. The context must outlive the job.
  LoadSceneJob(std::string sceneName, JobLoadContext& loadContext, LoadSceneMode loadMode, bool loadAsync,
               bool mainScene, float progressWeight)
      : Job(progressWeight),
        m_SceneName(std::move(sceneName)),
        m_LoadMode(loadMode),
        m_LoadAsync(loadAsync),
        m_MainScene(mainScene),
        m_LoadContext(&loadContext) {}

  Task<> Execute() override;

 private:
  void OnSceneLoaded(Scene* scene, LoadSceneMode mode);

  std::string m_SceneName;
  LoadSceneMode m_LoadMode;
  bool m_LoadAsync;
  bool m_MainScene;
  AsyncOperationRef m_Operation;
  bool m_IsDone = false;
  JobLoadContext* m_LoadContext;
};

}  // namespace Ostrel::Framework
