#include "game/InitScene.h"

#include "gui/InitScreenHolder.h"

namespace Ostrel::Game {

void InitScene::ConstructContextAndServices(Framework::IContext& gameContext) {
  ConstructSceneServices(gameContext, {m_GameScreenHolder});
}

}  // namespace Ostrel::Game
