#include "game/LoadingScene.h"

#include "game/LoadingBar.h"
#include "platform/SceneObject.h"

#include "core/LoadingService.h"

namespace Ostrel::Game {

using namespace Framework;

Task<> LoadingScene::Init(IContext& gameContext) {
  co_await Scene::Init(gameContext);
  gameContext.Locator()->Get<LoadingService>()->RegisterProgressbar(m_ProgressBar);
}

Task<> LoadingScene::FinishScene() {
  SceneContext->Locator()->Get<LoadingService>()->RegisterProgressbar(nullptr);
  co_await Scene::FinishScene();
}

void LoadingScene::Build(Framework::Scene& scene) {
  Framework::SceneObject* root = Framework::SceneObject::Create("LoadingScene", nullptr, &scene);
  auto* component = root->AddComponent<LoadingScene>();
  component->m_ProgressBar = Framework::SceneObject::Create("ProgressBar", root)->AddComponent<LoadingBar>();
}

}  // namespace Ostrel::Game
