#include "game/GameScenes.h"

#include "game/Game.h"
#include "game/InitScene.h"
#include "game/LoadingBar.h"
#include "game/LoadingScene.h"
#include "game/MainScene.h"
#include "gui/GameScreenHolder.h"
#include "gui/InitScreenHolder.h"
#include "platform/Camera.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace Ostrel::Game {

using namespace Framework;

namespace {

void BuildInitScene(Framework::Scene& scene) {
  // The root first: creating it loads the settings and brings up the application services.
  SceneObject::Create("Game", nullptr, &scene)->AddComponent<Game>();
  SceneObject* root = SceneObject::Create("InitScene", nullptr, &scene);
  auto* component = root->AddComponent<InitScene>();
  component->m_GameScreenHolder =
      SceneObject::Create("InitScreenHolder", root)->AddComponent<InitScreenHolder>();
}

void BuildLoadingScene(Framework::Scene& scene) {
  SceneObject* root = SceneObject::Create("LoadingScene", nullptr, &scene);
  auto* component = root->AddComponent<LoadingScene>();
  component->m_ProgressBar = SceneObject::Create("ProgressBar", root)->AddComponent<LoadingBar>();
}

void BuildMainScene(Framework::Scene& scene) {
  SceneObject* root = SceneObject::Create("MainScene", nullptr, &scene);
  auto* component = root->AddComponent<MainScene>();
  component->m_Camera = SceneObject::Create("Main Camera", nullptr, &scene)->AddComponent<Camera>();
  component->m_GameScreenHolder =
      SceneObject::Create("GameScreenHolder", nullptr, &scene)->AddComponent<GameScreenHolder>();
}

}  // namespace

void RegisterGameScenes() {
  SceneManager::RegisterScene(INIT_SCENE, BuildInitScene);
  SceneManager::RegisterScene(LOADING_SCENE, BuildLoadingScene);
  SceneManager::RegisterScene(MAIN_SCENE, BuildMainScene);
}

MainScene* LoadedMainScene() {
  Framework::Scene* scene = SceneManager::FindScene(MAIN_SCENE);
  if (!scene) return nullptr;
  for (SceneObject* root : scene->RootObjects())
    if (auto* component = root->GetComponent<MainScene>()) return component;
  return nullptr;
}

}  // namespace Ostrel::Game
