#include "game/MainScene.h"

#include "gui/ScreenHolderSetUp.h"
#include "platform/SceneObject.h"

#include "commands/CommandService.h"
#include "debug/KeysService.h"
#include "game/LifecycleTrace.h"
#include "gameplay/LevelPlayer.h"
#include "gui/BoostScreens.h"
#include "gui/GameScreenHolder.h"
#include "levels/LevelGenerator.h"
#include "levels/LevelLoader.h"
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
  // The match screen opens the boost dialogs through it.
  m_OwnedServices.push_back(std::make_unique<BoostScreens>(m_GameScreenHolder));
  std::vector<Object*> services;
  // The scene's components take part as lookups; the scene content may lack one (tools, tests).
  for (Object* component :
       std::initializer_list<Object*>{m_GameScreenHolder, m_LevelLoader, m_LevelGenerator, m_LevelPlayer})
    if (component) services.push_back(component);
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

void MainScene::Build(Framework::Scene& scene) {
  auto* component = SceneObject::Create("MainScene", nullptr, &scene)->AddComponent<MainScene>();
  component->m_Camera = SceneObject::Create("Main Camera", nullptr, &scene)->AddComponent<Camera>();
  component->m_GameScreenHolder = BuildScreenHolder<GameScreenHolder>("GameScreenHolder", scene);
  SceneObject* level = SceneObject::Create("Level", nullptr, &scene);
  component->m_LevelLoader = level->AddComponent<LevelLoader>();
  component->m_LevelGenerator = level->AddComponent<LevelGenerator>();
  component->m_LevelLoader->m_Generator = component->m_LevelGenerator;
  component->m_LevelGenerator->m_LevelLoader = component->m_LevelLoader;
  component->m_LevelPlayer = SceneObject::Create("LevelPlayer", nullptr, &scene)->AddComponent<LevelPlayer>();
}

}  // namespace Ostrel::Game
