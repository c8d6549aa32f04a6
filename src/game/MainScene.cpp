#include "game/MainScene.h"

#include "commands/CommandService.h"
#include "debug/KeysService.h"
#include "game/LifecycleTrace.h"
#include "gui/GameScreenHolder.h"
#include "platform/Camera.h"
#include "services/AdsService.h"

namespace Ostrel::Game {

using namespace Framework;

MainScene::MainScene() = default;
MainScene::~MainScene() = default;

Task<> MainScene::Init(IContext& gameContext) {
  // Nothing is rendered by the main camera until the match screen is up.
  if (m_Camera) m_Camera->SetEnabled(false);
  co_await Scene::Init(gameContext);
}

void MainScene::ConstructContextAndServices(IContext& gameContext) {
  m_OwnedServices.clear();
  m_OwnedServices.push_back(std::make_unique<KeysService>());
  m_OwnedServices.push_back(std::make_unique<CommandService>());
  m_OwnedServices.push_back(std::make_unique<AdsService>());
  std::vector<Object*> services;
  if (m_GameScreenHolder) services.push_back(m_GameScreenHolder);
  for (auto& service : m_OwnedServices) services.push_back(service.get());
  ConstructSceneServices(gameContext, services);
}

Task<> MainScene::StartScene() {
  co_await Scene::StartScene();
  co_await LoadScreen();
  if (m_Camera) m_Camera->SetEnabled(true);
  LifecycleTrace::Write("MainScene camera enabled", {});
  m_Started = true;
}

Task<> MainScene::LoadScreen() {
  // The match screen is not part of the game yet: there is nothing to show and wait for.
  co_return;
}

}  // namespace Ostrel::Game
