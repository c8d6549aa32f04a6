/*
 * Starts the game without a window and steps it at a fixed 1/60 s per frame until the main scene
 * has started, a task fails or the frame budget is used up. Options are read and the data folder
 * is set before StartGame. A guard object shuts the run down on every later return, while a
 * temporary task failure handler collects the error text that leads to status 1.
 */
#include "cli/BootCommand.h"

#include <cstdio>
#include <string>
#include <vector>

#include "game/GameScenes.h"
#include "game/LifecycleTrace.h"
#include "platform/loop/FrameLoop.h"
#include "platform/loop/Time.h"
#include "platform/objects/Scene.h"
#include "platform/storage/DataFolder.h"
#include "platform/tasks/TaskFailures.h"

namespace Ostrel::Game {

using namespace Framework;

namespace {
constexpr float FRAME_STEP = 1.f / 60;

// Ends the run's scenes, tasks and settings whatever way the command leaves.
struct BootRun {
  ~BootRun() {
    LifecycleTrace::SetSink({});  // The final line stays the last one
    // Listeners go before ShutDownGame, so scenes it unloads no longer reach them; without --trace
    // both lists are empty.
    for (int id : listeners) SceneManager::RemoveLoadedListener(id);
    for (int id : unloadListeners) SceneManager::RemoveUnloadedListener(id);
    ShutDownGame();
  }
  std::vector<int> listeners, unloadListeners;
};
}  // namespace

int RunBootCommand(CliArgs& args) {
  long long frames = args.Integer("--frames", 1, 1000000).value_or(600);
  bool trace = args.Flag("--trace");
  std::optional<std::string> dataDir = args.Value("--data-dir");
  args.RejectUnknown();
  if (!args.Positional().empty()) throw UsageError("unexpected argument '" + args.Positional().front() + "'");
  if (dataDir) DataFolder::SetPath(*dataDir);

  BootRun run;
  if (trace) {
    LifecycleTrace::SetSink([](const std::string& line) { std::printf("%s\n", line.c_str()); });
    run.listeners.push_back(SceneManager::AddLoadedListener([](Framework::Scene* scene, LoadSceneMode) {
      LifecycleTrace::Write("scene loaded", scene->Name());
    }));
    run.unloadListeners.push_back(SceneManager::AddUnloadedListener(
        [](Framework::Scene* scene) { LifecycleTrace::Write("scene unloaded", scene->Name()); }));
  }
  std::string failure;
  TaskFailures::Handler previous =
      TaskFailures::SetHandler([&failure](std::exception_ptr e) { failure = TaskFailures::Describe(e); });

  StartGame();
  // The default of 600 frames covers 10 seconds of game time.
  for (long long i = 0; i < frames && !MainSceneStarted() && failure.empty(); ++i)
    FrameLoop::Frame(FRAME_STEP);
  // The handler writes to the local failure string, which dies before run's destructor shuts the
  // game down, so the former handler must be back by then.
  TaskFailures::SetHandler(std::move(previous));

  // Checked before the main scene, so a task failure in the very frame that starts it still gives
  // status 1.
  if (!failure.empty()) {
    std::fprintf(stderr, "korvane-cli boot: start-up failed at frame %ld: %s\n", Time::FrameCount(),
                 failure.c_str());
    return 1;
  }
  if (!MainSceneStarted()) {
    std::fprintf(stderr, "korvane-cli boot: the main scene did not start within %lld frames\n", frames);
    return 1;
  }
  std::printf("main scene started at frame %ld\n", Time::FrameCount());
  return 0;
}

}  // namespace Ostrel::Game
