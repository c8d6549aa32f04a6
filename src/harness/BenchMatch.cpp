/*
 * Sets up a whole match in the active scene and lets a bot play it, recording how many packets are
 * in flight. The constructor builds the content, camera and board before the level player and the
 * controller, which need them, and adds the driver last. On each frame the driver updates the bot,
 * ticks the match and takes a sample, until the match is finished. WarmUp runs frames until the
 * board is busy.
 */
#include "harness/BenchMatch.h"

#include <algorithm>
#include <stdexcept>

#include "game/MatchContent.h"
#include "gameplay/CameraController.h"
#include "gameplay/LevelPlayer.h"
#include "gameplay/PlayerController.h"
#include "graph/Graph.h"
#include "graph/Node.h"
#include "graph/looks/BackgroundLines.h"
#include "platform/loop/FrameLoop.h"
#include "platform/loop/Time.h"
#include "platform/objects/SceneObject.h"
#include "platform/render/OrthographicCamera.h"

namespace Ostrel::Game {

using namespace Framework;

namespace {
// The board counts as busy from this many packets in flight; the warm-up gives up after this long.
constexpr std::size_t BUSY_PACKETS = 20;
constexpr float MAX_WARMUP_SECONDS = 180;
}  // namespace

void BenchMatchDriver::Update() {
  if (Player->Finished) return;
  Bot->Update(*Board);
  Player->Tick(Time::DeltaTime());
  std::size_t n = InFlight();
  // The first sample replaces whatever Least held, so the minimum is one that was really seen:
  // samples of 5, 3 and 8 leave 3. Ticks must therefore be raised after this test.
  Least = Ticks == 0 ? n : std::min(Least, n);
  Most = std::max(Most, n);
  Sum += n;
  ++Ticks;
}

std::size_t BenchMatchDriver::InFlight() const {
  std::size_t count = 0;
  for (const Node* node : Board->Nodes()) count += node->EdgeRunners().size();
  return count;
}

BenchMatch::BenchMatch(const std::string& board, int width, int height) {
  // A scene must already be active, as the pointer is used without a check.
  Scene& scene = *SceneManager::ActiveScene();
  if (!BuildMatchContent(scene, &m_World.Loader()))
    throw std::runtime_error("the match content could not be built");
  m_Camera = SceneObject::Create("Main Camera", nullptr, &scene)->AddComponent<OrthographicCamera>();
  m_Camera->GetSceneObject().SetLocalPosition({0, 0, -10});
  m_Camera->BackgroundColor = Color(0.02f, 0.025f, 0.05f, 1);
  // Converted before dividing, because whole-number division would turn 1080 by 1920 into 0
  // instead of 0.5625.
  m_Camera->Aspect = float(width) / float(height);
  BackgroundLines::Create(SceneObject::Create("Background", nullptr, &scene), Bounds{{0, 0, 5}, {14, 24, 0}},
                          14);
  CameraController* rig = CameraController::CreateRig(&scene, &m_World.Loader(), m_Camera);
  m_Name = m_World.LoadBoard(board);
  m_Graph = m_World.Loader().Graph;
  // A throw here comes before the level player and controller exist; the destructor, which uses
  // both, does not run for an object whose constructor threw.
  if (!m_Graph || m_Graph->Nodes().empty()) throw std::runtime_error(m_Name + " has no nodes");
  // An endless level is announced to no one, so the rig is told of every board: the whole board is
  // framed, as the match screen frames it.
  rig->SetGraphTargets(m_Graph);

  m_LevelPlayer = SceneObject::Create("LevelPlayer", nullptr, &scene)->AddComponent<LevelPlayer>();
  ApplyMatchSettings(nullptr, m_LevelPlayer);
  m_Controller = SceneObject::Create("PlayerController", nullptr, &scene)->AddComponent<PlayerController>();
  m_Controller->SetCamera(m_Camera);
  m_LevelPlayer->Init(m_Graph, 0, false);
  m_Controller->Init(m_Graph);
  // The match screen's reactions: closer framing and in-match bloom, flashes on gains and losses.
  rig->ZoomInGroupCamera(true);
  rig->SetGameRunningEffects(true);
  // The rig pointer is captured by value, since the handler outlives this constructor's local
  // variable.
  m_LevelPlayer->PlayerNodeChanged.Subscribe([rig](Node*, bool gained) {
    if (gained)
      rig->GlitchBloom();
    else
      rig->GlitchChromaticAbberation();
  });

  m_Bot = std::make_unique<MatchBot>(m_Input, *m_Camera);
  m_Driver = SceneObject::Create("MatchDriver", nullptr, &scene)->AddComponent<BenchMatchDriver>();
  // These pointers must be set before the first frame, because the driver's Update uses them
  // unchecked.
  m_Driver->Player = m_LevelPlayer;
  m_Driver->Bot = m_Bot.get();
  m_Driver->Board = m_Graph;
}

BenchMatch::~BenchMatch() {
  // Taken down in the reverse order of their Init calls: the controller first, then the level
  // player.
  m_Controller->Deinit();
  m_LevelPlayer->Deinit();
}

// True means the match is still running, which includes giving up at the time limit before the
// board got busy.
bool BenchMatch::WarmUp() {
  while (!m_LevelPlayer->Finished && m_Driver->InFlight() < BUSY_PACKETS &&
         m_WarmUpSeconds < MAX_WARMUP_SECONDS) {
    FrameLoop::Frame(STEP);
    // Adds up simulated steps, so the limit is on match time and not on how long the machine
    // takes.
    m_WarmUpSeconds += STEP;
  }
  return !m_LevelPlayer->Finished;
}

}  // namespace Ostrel::Game
