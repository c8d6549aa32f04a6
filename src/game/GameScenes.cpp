/*
 * Opens and closes the game as a whole and finds its main scene. Starting registers the templates
 * and scene builders, then loads the init scene, whose builder creates the application root. The
 * main scene is searched for afresh on each query, so no pointer here can outlive it.
 */
#include "game/GameScenes.h"

#include "game/InitScene.h"
#include "game/LoadingScene.h"
#include "game/MainScene.h"
#include "gui/BoostScreenTemplates.h"
#include "gui/DialogTemplates.h"
#include "gui/ScreenHolderSetUp.h"
#include "platform/objects/Scene.h"
#include "platform/objects/SceneObject.h"
#include "platform/tasks/TaskScheduler.h"
#include "settings/SettingsManagerBase.h"

namespace Ostrel::Game {

using namespace Framework;

void RegisterGameScenes() {
  RegisterScreenLoadingOverlayTemplate();
  BoostScreenTemplates::Register();
  DialogTemplates::Register();
  SceneManager::RegisterScene(INIT_SCENE, InitScene::Build);
  SceneManager::RegisterScene(LOADING_SCENE, LoadingScene::Build);
  SceneManager::RegisterScene(MAIN_SCENE, MainScene::Build);
}

MainScene* LoadedMainScene() {
  Framework::Scene* scene = SceneManager::FindScene(MAIN_SCENE);
  if (!scene) return nullptr;
  // Only root objects are searched, which is enough because MainScene::Build puts the component on
  // an object without a parent.
  for (SceneObject* root : scene->RootObjects())
    if (auto* component = root->GetComponent<MainScene>()) return component;
  return nullptr;
}

bool MainSceneStarted() {
  MainScene* scene = LoadedMainScene();
  // False both while the scene is absent and while it is loaded but still starting.
  return scene && scene->Started();
}

void StartGame() {
  RegisterGameScenes();
  SceneManager::LoadScene(INIT_SCENE, LoadSceneMode::Single);
}

// Tasks go first so that none resumes on a destroyed scene object; the settings go last so they
// are still there while the scenes are torn down.
void ShutDownGame() {
  TaskScheduler::Reset();
  SceneManager::Reset();
  SettingsManagerBase::Unload();
}

}  // namespace Ostrel::Game
