/*
 * Drives the application services through one manager, from creation to de-initialisation. Awake
 * does the whole set-up in a fixed order, and the later callbacks only forward to the manager.
 */
#include "game/GameBase.h"

#include "game/SettingsManager.h"
#include "game/TracedServiceManager.h"
#include "platform/objects/Scene.h"
#include "platform/objects/SceneObject.h"

namespace Ostrel::Game {

using namespace Framework;

void GameBase::Awake() {
  SceneManager::KeepAcrossScenes(&GetSceneObject());
  // Settings come before any service exists, so every service can read them in Initialize.
  SettingsManager::RegisterStoreType();
  SettingsManagerBase::LoadSetting(0, false);
  ConstructContext();
  auto manager = std::make_unique<TracedServiceManager>(*m_Context, true, "game");
  // Kept before the move because m_ServiceManager has only the IServiceManager type, while the
  // context needs the locator side of the same object.
  TracedServiceManager* raw = manager.get();
  m_ServiceManager = std::move(manager);
  // The context gets its locator before services are created and initialised, so they can already
  // look each other up through it in Initialize.
  LocatorToContext(raw);
  m_ServiceManager->Register(GetServices());
  m_ServiceManager->Initialize();
}

void GameBase::OnGameStart() {
  m_ServiceManager->Start();
}

void GameBase::Update() {
  if (m_ServiceManager) m_ServiceManager->OnUpdate();
}

void GameBase::OnDestroy() {
  if (m_ServiceManager) m_ServiceManager->Deinitialize();
}

}  // namespace Ostrel::Game
