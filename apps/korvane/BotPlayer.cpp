#include "BotPlayer.h"

#include "game/GameScenes.h"
#include "game/MainScene.h"
#include "gameplay/LevelPlayer.h"
#include "gui/GameScreenHolder.h"
#include "gui/MainGameScreen.h"
#include "gui/RateUsScreen.h"
#include "harness/MatchBot.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/ui/ScriptedUiInput.h"

namespace Ostrel::Game {

namespace {

// Presses the button when a player could: shown, uncovered and taking presses.
bool PressIfReachable(const Framework::ObjectRef<Framework::Button>& button) {
  Framework::Button* b = button.Get();
  if (!b) return false;
  std::string path = Framework::ScriptedUiInput::PathOf(b->GetSceneObject());
  return Framework::ScriptedUiInput::Reaches(path) && Framework::ScriptedUiInput::Click(path);
}

}  // namespace

BotPlayer::BotPlayer() = default;
BotPlayer::~BotPlayer() = default;

void BotPlayer::Update() {
  MainScene* scene = LoadedMainScene();
  if (!scene || !scene->Started() || !scene->m_GameScreenHolder || !scene->m_LevelPlayer || !scene->m_Camera)
    return;
  auto* screen = scene->m_GameScreenHolder->GetOnStack<MainGameScreen>(false);
  if (!screen) return;
  if (!m_Bot) {
    m_Input = std::make_unique<Framework::ScriptedInput>();
    m_Bot = std::make_unique<MatchBot>(*m_Input, *scene->m_Camera);
  }
  // The rating dialog after a win: the bot puts it off, as a player in a hurry would.
  if (auto* rating = scene->m_GameScreenHolder->GetOnStack<RateUsScreen>(true)) {
    PressIfReachable(rating->LaterButton);
    return;
  }
  LevelPlayer& match = *scene->m_LevelPlayer;
  if (match.Finished) {
    PressIfReachable(screen->m_ContinueButton);
  } else if (!screen->GameRunning()) {
    PressIfReachable(screen->m_PlayButton);
  } else if (Graph* graph = match.CurrentGraph()) {
    m_Bot->Update(*graph);
  }
}

}  // namespace Ostrel::Game
