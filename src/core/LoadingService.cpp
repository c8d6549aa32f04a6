/*
 * Changes scenes through a queue of jobs that share two load contexts, one for the current scene
 * and one for the loading scene. A load job fills in the context's scene, the init step finds the
 * scene component on its root objects and stores it as the main scene, and the start, finish and
 * unload steps read it back. Direct calls and queued jobs run the same init and start coroutines.
 * Initialize has to come first, since it supplies the context and the job processor.
 */
#include "core/LoadingService.h"

#include <stdexcept>

#include "core/LoadCleanupJob.h"
#include "core/LoadSceneJob.h"
#include "core/UnloadSceneJob.h"
#include "platform/objects/Scene.h"
#include "platform/text/Log.h"

namespace Ostrel::Framework {

namespace {

// The scene component of a loaded scene; the error is logged and the init cannot go on without it.
IScene* FindSceneComponent(const JobLoadContext& loadContext) {
  IScene* scene = loadContext.FindRootObject<IScene>();
  if (!scene) {
    Log::Error("Scene object is missing in scene");
    const std::string name = loadContext.Scene ? loadContext.Scene->Name() : "(none)";
    throw std::runtime_error("no scene component on the root objects of scene " + name);
  }
  return scene;
}

IScene& StartedSceneComponent(const JobLoadContext& loadContext) {
  IScene* scene = loadContext.GetMainScene();
  if (!scene) throw std::runtime_error("starting a scene whose scene component is missing or destroyed");
  return *scene;
}

Task<> InitSceneSteps(JobLoadContext& loadContext, IServiceManager<Object>& serviceManager,
                      IContext& context) {
  IScene* scene = FindSceneComponent(loadContext);
  co_await scene->Init(context);
  // Stored only once Init has completed, so a component whose Init threw is not recorded here as
  // one to start, finish or unload.
  loadContext.SetMainScene(scene);
  serviceManager.SceneInitialized(scene);
}

Task<> StartSceneSteps(JobLoadContext& loadContext, IServiceManager<Object>& serviceManager) {
  co_await StartedSceneComponent(loadContext).StartScene();
  serviceManager.SceneStarted();
  // The scene is looked up again after the await; if it is gone by then, the active scene stays as
  // it was.
  if (Scene* scene = loadContext.Scene.Get()) SceneManager::SetActiveScene(scene);
}

}  // namespace

void LoadingService::Initialize(IContext& context) {
  m_Context = &context;
  m_JobProcessor = std::make_unique<JobProcessor>();
}

void LoadingService::RegisterProgressbar(IProgressInfo* progressBarWidget) {
  if (!m_JobProcessor) throw std::logic_error("LoadingService is used before it was initialised");
  m_JobProcessor->SetProgressInfo(progressBarWidget);
}

Task<> LoadingService::SceneInit(JobLoadContext& loadContext) {
  return InitSceneSteps(loadContext, *m_ServiceManager, *m_Context);
}

Task<> LoadingService::StartScene(JobLoadContext& loadContext) {
  return StartSceneSteps(loadContext, *m_ServiceManager);
}

Task<> LoadingService::LoadToMainFirst() {
  m_CurrentSceneLoadContext = JobLoadContext();
  // The init scene is looked up by name, not loaded by a job. Its init and start run outside the
  // queue, so they report no progress.
  m_CurrentSceneLoadContext.Scene = SceneManager::FindScene("InitScene");
  co_await SceneInit(m_CurrentSceneLoadContext);
  co_await StartScene(m_CurrentSceneLoadContext);
  co_await LoadTask(m_CurrentSceneLoadContext, "MainScene");
}

// The target name is taken by value because the coroutine may suspend while it still needs it. The
// caller's context is held by pointer in the jobs and must live until the task ends.
Task<> LoadingService::LoadTask(JobLoadContext& currentLoadSceneContext, std::string toScene) {
  if (!m_JobProcessor) throw std::logic_error("LoadingService is used before it was initialised");
  // Lives in this coroutine's frame, which the final co_await keeps alive while the queued jobs
  // point at it.
  JobLoadContext loading;
  JobLoadContext& current = currentLoadSceneContext;
  IServiceManager<Object>& manager = *m_ServiceManager;
  IContext& context = *m_Context;
  JobProcessor::JobQueue queue;
  // The weights add up to 8: loading the target scene counts 3, and five other steps count 1 each.
  // Loading and initialising the loading scene count 0, as do the steps that remove it.
  queue.push_back(
      std::make_unique<LoadSceneJob>("LoadingScene", loading, LoadSceneMode::Additive, true, true, 0));
  queue.push_back(std::make_unique<SceneInitJob>(loading, manager, context, 0));
  queue.push_back(std::make_unique<StartSceneJob>(loading, manager, 1));
  queue.push_back(std::make_unique<FinishSceneJob>(current, 1));
  queue.push_back(std::make_unique<UnloadSceneJob>(current, LoadSceneMode::Additive, true, false, 1));
  // Refills the context that the unload before it has just used. Loading first would overwrite the
  // old scene in it, and the unload would then get the new one.
  queue.push_back(std::make_unique<LoadSceneJob>(toScene, current, LoadSceneMode::Additive, true, true, 3));
  queue.push_back(std::make_unique<SceneInitJob>(current, manager, context, 1));
  queue.push_back(std::make_unique<StartSceneJob>(current, manager, 1));
  queue.push_back(std::make_unique<FinishSceneJob>(loading, 0));
  queue.push_back(std::make_unique<LoadCleanupJob>(0));
  queue.push_back(std::make_unique<UnloadSceneJob>(loading, LoadSceneMode::Additive, true, false, 0));
  co_await m_JobProcessor->Execute(std::move(queue));
}

Task<> LoadingService::SceneInitJob::Execute() {
  SetProgress(0);
  co_await InitSceneSteps(*m_LoadContext, *m_ServiceManager, *m_Context);
  SetProgress(1);
}

Task<> LoadingService::StartSceneJob::Execute() {
  SetProgress(0);
  co_await StartSceneSteps(*m_LoadContext, *m_ComponentManager);
  SetProgress(1);
}

Task<> LoadingService::FinishSceneJob::Execute() {
  SetProgress(0);
  IScene* scene = m_LoadContext->GetMainScene();
  if (!scene) throw std::runtime_error("finishing a scene whose scene component is missing or destroyed");
  co_await scene->FinishScene();
  SetProgress(1);
}

}  // namespace Ostrel::Framework
