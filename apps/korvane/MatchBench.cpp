#include "MatchBench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>

#include "game/MatchContent.h"
#include "gameplay/CameraController.h"
#include "gameplay/LevelPlayer.h"
#include "gameplay/PlayerController.h"
#include "graph/Graph.h"
#include "graph/Node.h"
#include "graph/looks/BackgroundLines.h"
#include "harness/LevelWorld.h"
#include "harness/MatchBot.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/ShapeRenderer.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/loop/Application.h"
#include "platform/loop/FrameLoop.h"
#include "platform/loop/Time.h"
#include "platform/math/Random.h"
#include "platform/objects/Scene.h"
#include "platform/objects/SceneObject.h"
#include "platform/render/OrthographicCamera.h"
#include "platform/sdl/DesktopApp.h"
#include "platform/text/Log.h"

namespace Ostrel::Game {

using namespace Framework;

namespace {

constexpr float STEP = 1.f / 60.f;
// The board counts as busy from this many packets in flight; the warm-up gives up after this long.
constexpr std::size_t BUSY_PACKETS = 20;
constexpr float MAX_WARMUP_SECONDS = 180;

// Plays the match each frame as the match screen does: the bot's strokes, then the level player.
class MatchDriver final : public Component {
  OSTREL_KEYS(MatchDriver, Component)

 public:
  LevelPlayer* Player = nullptr;
  MatchBot* Bot = nullptr;
  Graph* Board = nullptr;
  // Packets in flight after each tick since the last ResetCounts.
  std::size_t Least = 0, Most = 0, Sum = 0, Ticks = 0;

  void Update() override {
    if (Player->Finished) return;
    Bot->Update(*Board);
    Player->Tick(Time::DeltaTime());
    std::size_t n = InFlight();
    Least = Ticks == 0 ? n : std::min(Least, n);
    Most = std::max(Most, n);
    Sum += n;
    ++Ticks;
  }
  std::size_t InFlight() const {
    std::size_t count = 0;
    for (const Node* node : Board->Nodes()) count += node->EdgeRunners().size();
    return count;
  }
  void ResetCounts() { Least = Most = Sum = Ticks = 0; }
};

// Processor time of all the process's threads (the software rasteriser's included), in
// milliseconds: on a busy machine it shows the work a frame takes when wall time cannot.
double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

}  // namespace

int RunMatchBench(DesktopApp& app, const std::string& board, int frames, const std::string& screenshotFile) {
  Log::SetStderrLevel(LogLevel::Warning);
  Random::InitState(1);  // the same match on every run
  int w = app.Window().PixelWidth(), h = app.Window().PixelHeight();
  Application::SetScreenSize({float(w), float(h)});

  LevelWorld world;
  Scene& scene = *SceneManager::ActiveScene();
  if (!BuildMatchContent(scene, &world.Loader())) {
    std::fprintf(stderr, "korvane: the match content could not be built\n");
    return 1;
  }
  auto* camera = SceneObject::Create("Main Camera", nullptr, &scene)->AddComponent<OrthographicCamera>();
  camera->GetSceneObject().SetLocalPosition({0, 0, -10});
  camera->BackgroundColor = Color(0.02f, 0.025f, 0.05f, 1);
  camera->Aspect = float(w) / float(h);
  BackgroundLines::Create(SceneObject::Create("Background", nullptr, &scene), Bounds{{0, 0, 5}, {14, 24, 0}},
                          14);
  CameraController* rig = CameraController::CreateRig(&scene, &world.Loader(), camera);
  std::string name;
  try {
    name = world.LoadBoard(board);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "korvane: --bench-match: %s\n", e.what());
    return 1;
  }
  Graph* graph = world.Loader().Graph;
  if (!graph || graph->Nodes().empty()) {
    std::fprintf(stderr, "korvane: %s has no nodes\n", name.c_str());
    return 1;
  }
  // An endless level is announced to no one, so the rig is told of every board: the whole board is
  // framed, as the match screen frames it.
  rig->SetGraphTargets(graph);

  auto* levelPlayer = SceneObject::Create("LevelPlayer", nullptr, &scene)->AddComponent<LevelPlayer>();
  ApplyMatchSettings(nullptr, levelPlayer);
  auto* controller =
      SceneObject::Create("PlayerController", nullptr, &scene)->AddComponent<PlayerController>();
  controller->SetCamera(camera);
  levelPlayer->Init(graph, 0, false);
  controller->Init(graph);
  // The match screen's reactions: closer framing and in-match bloom, flashes on gains and losses.
  rig->ZoomInGroupCamera(true);
  rig->SetGameRunningEffects(true);
  levelPlayer->PlayerNodeChanged.Subscribe([rig](Node*, bool gained) {
    if (gained)
      rig->GlitchBloom();
    else
      rig->GlitchChromaticAbberation();
  });

  ScriptedInput input;  // the bot's touches replace the window's while the bench runs
  MatchBot bot(input, *camera);
  auto* driver = SceneObject::Create("MatchDriver", nullptr, &scene)->AddComponent<MatchDriver>();
  driver->Player = levelPlayer;
  driver->Bot = &bot;
  driver->Board = graph;

  float warmup = 0;
  while (!levelPlayer->Finished && driver->InFlight() < BUSY_PACKETS && warmup < MAX_WARMUP_SECONDS) {
    FrameLoop::Frame(STEP);
    warmup += STEP;
  }
  if (levelPlayer->Finished) {
    std::fprintf(stderr, "korvane: %s ended after %.1f s, before the board was busy\n", name.c_str(), warmup);
    return 1;
  }

  RunOptions run;
  run.frames = 10;
  run.fixedStep = STEP;
  app.Run(run);  // warms the renderer's buffers and shaders
  glFinish();

  driver->ResetCounts();
  run.frames = frames;
  auto start = std::chrono::steady_clock::now();
  double cpuStart = ProcessCpuMs();
  app.Run(run);
  glFinish();
  double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / frames;
  double cpuMs = (ProcessCpuMs() - cpuStart) / frames;
  std::printf(
      "match: %s, %zu nodes, %zu-%zu packets in flight (mean %.0f) after %.1f s of play, at %dx%d "
      "with bloom: %.2f ms per frame, %.2f ms of processor time (%d draw calls)%s\n",
      name.c_str(), graph->Nodes().size(), driver->Least, driver->Most,
      double(driver->Sum) / double(std::max<std::size_t>(driver->Ticks, 1)), warmup, w, h, ms, cpuMs,
      app.Shapes().DrawCalls(), levelPlayer->Finished ? "; the match ended while measuring" : "");
  if (!screenshotFile.empty()) {
    RunOptions shot;
    shot.frames = 1;
    shot.screenshotFile = screenshotFile;
    app.Run(shot);
  }
  controller->Deinit();
  levelPlayer->Deinit();
  return 0;
}

}  // namespace Ostrel::Game
