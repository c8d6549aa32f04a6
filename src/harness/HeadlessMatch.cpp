/*
 * Sets up a match on the level a LevelWorld has loaded and advances it one frame at a time. Both
 * constructors create the camera, add the match content and load the level, then Start creates the
 * level player and the controller, initialises them on the loaded graph and frames it. In each
 * frame the bot's input is scheduled first, then the engine frame runs, then the match tick.
 */
#include "harness/HeadlessMatch.h"

#include <algorithm>
#include <stdexcept>

#include "game/MatchContent.h"
#include "gameplay/LevelPlayer.h"
#include "gameplay/PlayerController.h"
#include "graph/Graph.h"
#include "harness/LevelWorld.h"
#include "platform/loop/Application.h"
#include "platform/loop/FrameLoop.h"
#include "platform/objects/Scene.h"
#include "platform/objects/SceneObject.h"
#include "platform/render/OrthographicCamera.h"

namespace Ostrel::Game {

namespace {

Framework::OrthographicCamera* CreateCamera() {
  return Framework::SceneObject::Create("Camera")->AddComponent<Framework::OrthographicCamera>();
}

// Frames the whole graph with a margin, as the game's camera does at the start of a level.
void FrameGraph(Framework::OrthographicCamera& camera, const Graph& graph) {
  Framework::Bounds b = graph.GraphBounds;
  float aspect = (Framework::Application::ScreenSize().x / Framework::Application::ScreenSize().y);
  camera.Aspect = aspect;
  // Half the height the view needs, from the tighter direction, plus a margin: a board 20 wide and
  // 8 high at aspect 2 gives max(4, 5) + 1.5 = 6.5.
  float half = std::max(b.size.y * 0.5f, b.size.x * 0.5f / aspect) + 1.5f;
  camera.OrthographicSize = std::max(half, 3.f);
  camera.GetSceneObject().SetLocalPosition({b.center.x, b.center.y, -10});
}

}  // namespace

namespace {
void BuildContent() {
  // The errors name the broken files; a match without its packets would only mislead.
  if (!BuildMatchContent(*Framework::SceneManager::ActiveScene()))
    throw std::runtime_error("the match content could not be loaded");
}
}  // namespace

// The bot is bound to the input and the camera, so those members must stay declared before it.
HeadlessMatch::HeadlessMatch(LevelWorld& world, int level, float difficulty)
    : m_Camera(CreateCamera()), m_Bot(m_Input, *m_Camera) {
  BuildContent();
  world.Loader().LoadLevel(level);
  // Must come before Start, which would otherwise report an empty graph instead of the loader's
  // own reason.
  world.ThrowLoadError();
  Start(world, difficulty);
}

HeadlessMatch::HeadlessMatch(LevelWorld& world, const std::string& board, float difficulty)
    : m_Camera(CreateCamera()), m_Bot(m_Input, *m_Camera) {
  BuildContent();
  world.LoadBoard(board);
  Start(world, difficulty);
}

void HeadlessMatch::Start(LevelWorld& world, float difficulty) {
  m_Graph = world.Loader().Graph;
  if (!m_Graph || m_Graph->Nodes().empty()) throw std::runtime_error("the level has no nodes");
  m_LevelPlayer = Framework::SceneObject::Create("LevelPlayer")->AddComponent<LevelPlayer>();
  ApplyMatchSettings(nullptr, m_LevelPlayer);
  m_Controller = Framework::SceneObject::Create("PlayerController")->AddComponent<PlayerController>();
  m_Controller->SetCamera(m_Camera);
  m_LevelPlayer->Init(m_Graph, difficulty, false);
  m_Controller->Init(m_Graph);
  FrameGraph(*m_Camera, *m_Graph);
}

HeadlessMatch::~HeadlessMatch() {
  // Taken down in the reverse of the order in which Start initialised them.
  if (m_Controller) m_Controller->Deinit();
  if (m_LevelPlayer) m_LevelPlayer->Deinit();
}

void HeadlessMatch::Frame(float dt, float matchDt, bool bot) {
  EngineFrame(dt, bot);
  m_LevelPlayer->Tick(matchDt);
}

void HeadlessMatch::EngineFrame(float dt, bool bot) {
  if (bot) m_Bot.Update(*m_Graph);
  Framework::FrameLoop::Frame(dt);
}

}  // namespace Ostrel::Game
