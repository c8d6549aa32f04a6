#include "WebMatchBench.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <vector>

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
#include "platform/text/Log.h"
#include "platform/web/WebApp.h"

namespace Ostrel::Game {

using namespace Framework;

namespace {

constexpr float STEP = 1.f / 60.f;
constexpr std::size_t BUSY_PACKETS = 20;
constexpr float MAX_WARMUP_SECONDS = 180;
constexpr int WARM_FRAMES = 10;  // the renderer's buffers and shaders warm first

// Plays the match each frame as the match screen does: the bot's strokes, then the level player.
class WebMatchDriver final : public Component {
  OSTREL_KEYS(WebMatchDriver, Component)

 public:
  LevelPlayer* Player = nullptr;
  MatchBot* Bot = nullptr;
  Graph* Board = nullptr;

  void Update() override {
    if (Player->Finished) return;
    Bot->Update(*Board);
    Player->Tick(Time::DeltaTime());
  }
  std::size_t InFlight() const {
    std::size_t count = 0;
    for (const Node* node : Board->Nodes()) count += node->EdgeRunners().size();
    return count;
  }
};

EM_JS(void, korvane_web_publish_bench,
      (double median, double fastest, double p95, int frames, int width, int height), {
        Module.korvaneBench =
            {median : median, fastest : fastest, p95 : p95, frames : frames, width : width, height : height};
        document.dispatchEvent(new CustomEvent('korvane-bench', {detail : Module.korvaneBench}));
      });

struct Bench {
  WebApp* App = nullptr;
  WebMatchDriver* Driver = nullptr;
  std::string Name;
  int Frames = 0, Done = -WARM_FRAMES;
  std::vector<double> Times;
};

void BenchFrame(void* user) {
  Bench& bench = *static_cast<Bench*>(user);
  double start = emscripten_get_now();
  FrameLoop::Frame(STEP);
  bench.App->Render();
  // WebGL's finish does not wait for the GPU process; reading a pixel back does.
  unsigned char pixel[4];
  glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  double ms = emscripten_get_now() - start;
  if (bench.Done++ >= 0) bench.Times.push_back(ms);
  if (int(bench.Times.size()) < bench.Frames) return;
  emscripten_cancel_main_loop();
  std::vector<double> sorted = bench.Times;
  std::sort(sorted.begin(), sorted.end());
  double median = sorted[sorted.size() / 2], low = sorted.front(), high = sorted[sorted.size() * 95 / 100];
  std::printf(
      "match: %s, %zu nodes, %zu packets in flight, at %dx%d with bloom: median %.2f ms per frame "
      "(fastest %.2f, 95th percentile %.2f) over %d frames, %d draw calls\n",
      bench.Name.c_str(), bench.Driver->Board->Nodes().size(), bench.Driver->InFlight(),
      bench.App->PixelWidth(), bench.App->PixelHeight(), median, low, high, bench.Frames,
      bench.App->Shapes().DrawCalls());
  korvane_web_publish_bench(median, low, high, bench.Frames, bench.App->PixelWidth(),
                            bench.App->PixelHeight());
}

}  // namespace

int StartWebMatchBench(WebApp& app, const std::string& board, int frames) {
  Log::SetStderrLevel(LogLevel::Warning);
  Random::InitState(1);  // the same match on every run
  app.Resize();
  int w = app.PixelWidth(), h = app.PixelHeight();
  Application::SetScreenSize({float(w), float(h)});

  auto* world = new LevelWorld();  // lives as long as the page
  Scene& scene = *SceneManager::ActiveScene();
  if (!BuildMatchContent(scene, &world->Loader())) {
    std::fprintf(stderr, "korvane: the match content could not be built\n");
    return 1;
  }
  auto* camera = SceneObject::Create("Main Camera", nullptr, &scene)->AddComponent<OrthographicCamera>();
  camera->GetSceneObject().SetLocalPosition({0, 0, -10});
  camera->BackgroundColor = Color(0.02f, 0.025f, 0.05f, 1);
  camera->Aspect = float(w) / float(h);
  BackgroundLines::Create(SceneObject::Create("Background", nullptr, &scene), Bounds{{0, 0, 5}, {14, 24, 0}},
                          14);
  CameraController* rig = CameraController::CreateRig(&scene, &world->Loader(), camera);
  auto* bench = new Bench();
  bench->App = &app;
  bench->Frames = frames;
  try {
    bench->Name = world->LoadBoard(board);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "korvane: bench: %s\n", e.what());
    return 1;
  }
  Graph* graph = world->Loader().Graph;
  if (!graph || graph->Nodes().empty()) {
    std::fprintf(stderr, "korvane: %s has no nodes\n", bench->Name.c_str());
    return 1;
  }
  rig->SetGraphTargets(graph);
  auto* levelPlayer = SceneObject::Create("LevelPlayer", nullptr, &scene)->AddComponent<LevelPlayer>();
  ApplyMatchSettings(nullptr, levelPlayer);
  auto* controller =
      SceneObject::Create("PlayerController", nullptr, &scene)->AddComponent<PlayerController>();
  controller->SetCamera(camera);
  levelPlayer->Init(graph, 0, false);
  controller->Init(graph);
  rig->ZoomInGroupCamera(true);
  rig->SetGameRunningEffects(true);
  levelPlayer->PlayerNodeChanged.Subscribe([rig](Node*, bool gained) {
    if (gained)
      rig->GlitchBloom();
    else
      rig->GlitchChromaticAbberation();
  });
  auto* input = new ScriptedInput();  // the bot's touches replace the page's while the bench runs
  auto* bot = new MatchBot(*input, *camera);
  bench->Driver = SceneObject::Create("MatchDriver", nullptr, &scene)->AddComponent<WebMatchDriver>();
  bench->Driver->Player = levelPlayer;
  bench->Driver->Bot = bot;
  bench->Driver->Board = graph;

  float warmup = 0;
  while (!levelPlayer->Finished && bench->Driver->InFlight() < BUSY_PACKETS && warmup < MAX_WARMUP_SECONDS) {
    FrameLoop::Frame(STEP);
    warmup += STEP;
  }
  if (levelPlayer->Finished) {
    std::fprintf(stderr, "korvane: %s ended after %.1f s, before the board was busy\n", bench->Name.c_str(),
                 warmup);
    return 1;
  }
  emscripten_set_main_loop_arg(&BenchFrame, bench, 0, EM_FALSE);
  return 0;
}

}  // namespace Ostrel::Game
