#include "game/LoadingScene.h"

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

}  // namespace Ostrel::Game
