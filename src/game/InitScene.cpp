#include "game/InitScene.h"

#include "game/Game.h"
#include "gui/ScreenHolderSetUp.h"
#include "platform/objects/SceneObject.h"

#include "gui/InitScreenHolder.h"

namespace Ostrel::Game {

void InitScene::ConstructContextAndServices(Framework::IContext& gameContext) {
  ConstructSceneServices(gameContext, {m_GameScreenHolder});
}

void InitScene::Build(Framework::Scene& scene) {
  // The root first: creating it loads the settings and brings up the application services.
  Framework::SceneObject::Create("Game", nullptr, &scene)->AddComponent<Game>();
  auto* component = Framework::SceneObject::Create("InitScene", nullptr, &scene)->AddComponent<InitScene>();
  component->m_GameScreenHolder = BuildScreenHolder<InitScreenHolder>("InitScreenHolder", scene);
}

}  // namespace Ostrel::Game
