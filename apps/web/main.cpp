// The game's browser entry point: the page's data folder and assets, the browser backend and the
// game, one frame per animation frame. `?bench=FILE|LEVEL` on the page's address runs the match
// benchmark instead (WebMatchBench.h).
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "WebMatchBench.h"
#include "game/GameScenes.h"
#include "game/MainScene.h"
#include "gameplay/LevelPlayer.h"
#include "graph/AgentSettings.h"
#include "graph/Graph.h"
#include "graph/Node.h"
#include "gui/ExitScreen.h"
#include "gui/GameScreenHolder.h"
#include "gui/MainGameScreen.h"
#include "gui/RateUsScreen.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/loop/Application.h"
#include "platform/objects/Scene.h"
#include "platform/render/OrthographicCamera.h"
#include "platform/sdk/LocalOutsideSdks.h"
#include "platform/sdk/LocalRewardedVideoSdk.h"
#include "platform/sdk/RewardedVideoSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScriptedUiInput.h"
#include "platform/ui/Text.h"
#include "platform/web/WebApp.h"
#include "platform/web/WebStorage.h"

using namespace Ostrel;

namespace {

Framework::WebApp* g_App = nullptr;
bool g_ScreenShown = false;

bool MainScreenShown() {
  return Game::MainSceneStarted() && !Framework::SceneManager::FindScene(Game::LOADING_SCENE);
}

EM_JS(char*, korvane_web_query, (const char* name), {
  var value = new URLSearchParams(location.search).get(UTF8ToString(name));
  if (value == null) return 0;
  var size = lengthBytesUTF8(value) + 1;
  var text = _malloc(size);
  stringToUTF8(value, text, size);
  return text;
});

EM_JS(void, korvane_web_shown, (), {
  Module.korvaneFirstFrameMs = performance.now();
  document.dispatchEvent(new CustomEvent('korvane-shown'));
});

EM_JS(void, korvane_web_failed, (const char* reason), {
  if (Module.korvaneFailed) Module.korvaneFailed(UTF8ToString(reason));
});

std::optional<std::string> Query(const char* name) {
  char* text = korvane_web_query(name);
  if (!text) return std::nullopt;
  std::string value = text;
  free(text);
  return value;
}

// A point of the interface (units from the lower-left) in CSS pixels from the canvas's top-left.
nlohmann::json CssPoint(Framework::Vector2 screen) {
  return {{"x", screen.x / g_App->PixelRatio()},
          {"y", (float(g_App->PixelHeight()) - screen.y) / g_App->PixelRatio()}};
}

nlohmann::json ButtonPoint(const Framework::ObjectRef<Framework::Button>& ref) {
  Framework::Button* button = ref.Get();
  if (!button) return nullptr;
  std::string path = Framework::ScriptedUiInput::PathOf(button->GetSceneObject());
  if (!Framework::ScriptedUiInput::Reaches(path)) return nullptr;
  return CssPoint(Framework::ScriptedUiInput::CenterOf(button->GetSceneObject()) * g_App->UiScale());
}

}  // namespace

// What the page shows, for its tests: the match screen's state, where its buttons and the board's
// nodes are on the page (CSS pixels), who owns the nodes. Reads only.
extern "C" EMSCRIPTEN_KEEPALIVE const char* korvane_web_probe() {
  static std::string text;
  nlohmann::json state = {{"shown", g_ScreenShown},
                          {"width", g_App ? g_App->PixelWidth() : 0},
                          {"height", g_App ? g_App->PixelHeight() : 0}};
  Game::MainScene* scene = Game::LoadedMainScene();
  if (g_App && g_ScreenShown && scene && scene->m_GameScreenHolder && scene->m_LevelPlayer &&
      scene->m_Camera) {
    auto* screen = scene->m_GameScreenHolder->GetOnStack<Game::MainGameScreen>(false);
    Game::LevelPlayer& match = *scene->m_LevelPlayer;
    state["finished"] = match.Finished;
    state["won"] = match.PlayerWon;
    if (screen) {
      state["level"] = screen->Level();
      state["running"] = screen->GameRunning();
      if (auto* label = screen->m_LevelNoText.Get()) state["levelText"] = label->GetText();
      state["play"] = ButtonPoint(screen->m_PlayButton);
      state["continue"] = ButtonPoint(screen->m_ContinueButton);
    }
    if (auto* exit = scene->m_GameScreenHolder->GetOnStack<Game::ExitScreen>(true))
      state["exitOk"] = ButtonPoint(exit->m_OkButton);
    if (auto* rating = scene->m_GameScreenHolder->GetOnStack<Game::RateUsScreen>(true))
      state["rateLater"] = ButtonPoint(rating->LaterButton);
    nlohmann::json nodes = nlohmann::json::array();
    if (Game::Graph* graph = match.CurrentGraph()) {
      std::unordered_map<const Game::Node*, int> index;
      for (const Game::Node* node : graph->Nodes()) index[node] = int(index.size());
      for (const Game::Node* node : graph->Nodes()) {
        const Game::AgentSettings* agent = node->AgentID.GetSettings();
        Framework::Vector2 at = scene->m_Camera->WorldToScreenPoint(
            {node->Position().x, node->Position().y, 0}, Framework::Application::ScreenSize());
        nlohmann::json links = nlohmann::json::array();
        for (const Game::Node* n : node->Neighbors()) links.push_back(index[n]);
        nlohmann::json entry = CssPoint(at);
        entry["mine"] = agent && agent->ControlledByPlayer;
        entry["energy"] = node->Energy;
        entry["links"] = links;
        nodes.push_back(entry);
      }
    }
    state["nodes"] = nodes;
  }
  text = state.dump();
  return text.c_str();
}

int main() {
  try {
    Framework::AssetDatabase::SetRoot("/assets");
    Framework::WebStorage::Install();
    g_App = new Framework::WebApp();
    // The page's whole life: nothing here is torn down (a tab ends without telling).
    auto* rewardedVideos = new Framework::LocalRewardedVideoSdk({});
    new Framework::ScopedRewardedVideoSdk(*rewardedVideos);
    new Framework::LocalOutsideSdks();
    if (std::optional<std::string> board = Query("bench")) {
      int frames = 300;
      if (std::optional<std::string> count = Query("frames")) frames = std::max(1, std::atoi(count->c_str()));
      return Game::StartWebMatchBench(*g_App, *board, frames);
    }
    Game::StartGame();
    // The page's loading bar covers the canvas until the match screen is up: the game's own
    // loading screen is not drawn behind it.
    g_App->AfterFrame = [] {
      if (!g_ScreenShown && MainScreenShown()) g_ScreenShown = true;
    };
    g_App->DrawThisFrame = [] { return g_ScreenShown; };
    g_App->AfterDraw = [] {
      static bool told = false;
      if (told) return;
      told = true;
      // Navigation to the first frame that shows the match screen, for the page and its tests.
      korvane_web_shown();
    };
    g_App->Start();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "korvane: %s\n", e.what());
    korvane_web_failed(e.what());
    return 1;
  }
  return 0;
}
