#pragma once
// Moves the application from one scene to the next as a queue of small jobs, with one overall
// progress value for the loading scene's bar. Used once, at start-up: from the init scene through
// the loading scene to the main scene.

#include <string>

#include "core/IContext.h"
#include "core/IInitializable.h"
#include "core/IProgressInfo.h"
#include "core/IServiceManager.h"
#include "core/Job.h"
#include "core/JobLoadContext.h"
#include "core/JobProcessor.h"
#include "platform/objects/Object.h"
#include "platform/tasks/Task.h"

namespace Ostrel::Framework {

class LoadingService final : public Object, public IInitializable<IContext> {
  OSTREL_KEYS(LoadingService, Object, IInitializable<IContext>)

 public:
  // The manager receives the scene notifications; it and the context must outlive the service.
  explicit LoadingService(IServiceManager<Object>& serviceManager) : m_ServiceManager(&serviceManager) {}

  void Initialize(IContext& context) override;
  void DeInitialize() override {}

  // Initialises and starts the init scene, then loads the main scene through the loading scene.
  // Started without awaiting; a failure ends the sequence where it happened.
  Task<> LoadToMainFirst();
  // The bar that follows the running sequence; null stops reporting to it.
  void RegisterProgressbar(IProgressInfo* progressBarWidget);

  // Initialises a loaded scene's component with the game context (no progress).
  Task<> SceneInit(JobLoadContext& loadContext);
  Task<> StartScene(JobLoadContext& loadContext);
  // Shows the loading scene, replaces the current scene by toScene, then removes the loading scene.
  Task<> LoadTask(JobLoadContext& currentLoadSceneContext, std::string toScene);

  const JobLoadContext& CurrentSceneLoadContext() const { return m_CurrentSceneLoadContext; }

  class SceneInitJob final : public Job {
   public:
    SceneInitJob(JobLoadContext& loadContext, IServiceManager<Object>& serviceManager, IContext& context,
                 float progressWeight)
        : Job(progressWeight),
          m_Context(&context),
          m_ServiceManager(&serviceManager),
          m_LoadContext(&loadContext) {}
    Task<> Execute() override;

   private:
    IContext* m_Context;
    IServiceManager<Object>* m_ServiceManager;
    JobLoadContext* m_LoadContext;
  };

  class StartSceneJob final : public Job {
   public:
    StartSceneJob(JobLoadContext& loadContext, IServiceManager<Object>& components, float progressWeight)
        : Job(progressWeight), m_ComponentManager(&components), m_LoadContext(&loadContext) {}
    Task<> Execute() override;

   private:
    IServiceManager<Object>* m_ComponentManager;
    JobLoadContext* m_LoadContext;
  };

  class FinishSceneJob final : public Job {
   public:
    FinishSceneJob(JobLoadContext& loadContext, float progressWeight)
        : Job(progressWeight), m_LoadContext(&loadContext) {}
    Task<> Execute() override;

   private:
    JobLoadContext* m_LoadContext;
  };

 private:
  IContext* m_Context = nullptr;
  std::unique_ptr<JobProcessor> m_JobProcessor;
  IServiceManager<Object>* m_ServiceManager;
  JobLoadContext m_CurrentSceneLoadContext;
};

}  // namespace Ostrel::Framework
