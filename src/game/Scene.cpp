#include "game/Scene.h"

#include "game/LifecycleTrace.h"
#include "game/TracedServiceManager.h"

namespace Ostrel::Game {

using namespace Framework;

Task<> Scene::Init(IContext& gameContext) {
  LifecycleTrace::Write(TraceLabel() + " init", {});
  ConstructContextAndServices(gameContext);
  if (m_ServiceManager) m_ServiceManager->Initialize();
  co_return;
}

void Scene::ConstructContextAndServices(IContext& gameContext) {
  SceneContext = &gameContext;
}

void Scene::ConstructSceneServices(IContext& gameContext, const std::vector<Object*>& services) {
  m_OwnContext = std::make_unique<Framework::SceneContext>();
  SceneContext = m_OwnContext.get();
  m_ServiceManager = std::make_unique<TracedServiceManager>(*SceneContext, true, TraceLabel());
  SceneContext->SetLocator(m_ServiceManager.get());
  m_ServiceManager->Register(services);
  // Registered on the locator side only: found here, driven by the game's manager alone. The scene's
  // own services came first, so they win any key both share.
  ILocator<Object>& locator = *m_ServiceManager;
  locator.Register(gameContext.Locator()->GetAll<Object>());
}

Task<> Scene::StartScene() {
  LifecycleTrace::Write(TraceLabel() + " start", {});
  if (m_ServiceManager) m_ServiceManager->Start();
  co_return;
}

Task<> Scene::FinishScene() {
  LifecycleTrace::Write(TraceLabel() + " finish", {});
  if (m_ServiceManager) m_ServiceManager->Deinitialize();
  SceneContext = nullptr;
  m_ServiceManager.reset();
  m_OwnContext.reset();
  co_return;
}

void Scene::Update() {
  if (m_ServiceManager) m_ServiceManager->OnUpdate();
}

}  // namespace Ostrel::Game
