// The game's desktop entry point: reads the flags, opens the window and runs the game.
#include <malloc.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BotPlayer.h"
#include "EditMode.h"
#include "HeapTally.h"
#include "MatchBench.h"
#include "cli/CliArgs.h"
#include "debug/KeysService.h"
#include "debug/ServiceKeyView.h"
#include "game/GameScenes.h"
#include "game/LifecycleTrace.h"
#include "game/MainScene.h"
#include "gameplay/MatchRecord.h"
#include "gui/ExitScreen.h"
#include "gui/GameScreenHolder.h"
#include "gui/MainGameScreen.h"
#include "gui/OptionsScreen.h"
#include "gui/RateUsScreen.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/loop/Application.h"
#include "platform/math/Random.h"
#include "platform/objects/Scene.h"
#include "platform/sdk/LocalOutsideSdks.h"
#include "platform/sdk/LocalRewardedVideoSdk.h"
#include "platform/sdk/RewardedVideoSdk.h"
#include "platform/sdl/DesktopApp.h"
#include "platform/sdl/ShapeBench.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Storage.h"
#include "platform/text/Localization.h"
#include "platform/ui/ScriptedUiInput.h"

using namespace Ostrel;

namespace {

constexpr const char* kUsage =
    "usage: korvane [--data-dir DIR] [--assets DIR] [--size WxH] [--fullscreen] "
    "[--screenshot FILE --frames N] [--click NAME] [--debug-menu] [--bot] [--startup-time [--trace]] "
    "[--bench-shapes N] [--memory-report] "
    "[--bench-match FILE|LEVEL [--frames N]] [--ads-no-fill] "
    "[--ads-fail-display] [--seed S] [--language CODE] [--show OptionsScreen|RateUsScreen|ExitScreen] "
    "[--replay FILE] [--edit N|FILE|new [--name NAME]] [--help]";

// Owns the game's global state for one run of the window: the scenes, their tasks and the settings
// store are torn down before the window and the ads provider they use go away.
struct GameRun {
  GameRun() { Game::StartGame(); }
  ~GameRun() { Game::ShutDownGame(); }
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  // The match screen is up and the loading screen over it is gone.
  static bool MainScreenShown() {
    return Game::MainSceneStarted() && !Framework::SceneManager::FindScene(Game::LOADING_SCENE);
  }

  // Shows the dialog of class `name` over the match screen once it is up (screenshots of dialogs).
  static void ShowWhenUp(std::string& name) {
    if (name.empty() || !MainScreenShown()) return;
    Game::MainScene* scene = Game::LoadedMainScene();
    if (!scene || !scene->m_GameScreenHolder) return;
    Game::GameScreenHolder& holder = *scene->m_GameScreenHolder;
    if (name == "OptionsScreen") holder.Show(Game::OptionsScreen::ID, true);
    if (name == "RateUsScreen") holder.Show(Game::RateUsScreen::ID, true);
    if (name == "ExitScreen") holder.Show(Game::ExitScreen::ID, true);
    name.clear();
  }

  // Presses the control named `name` as a tap would, once, as soon as the match screen shows and
  // nothing covers the control; complains when it is still not reachable a few seconds later.
  static void ClickWhenReachable(std::string& name, int& framesLeft) {
    if (name.empty() || !MainScreenShown()) return;
    std::string path = Framework::ScriptedUiInput::PathOfNamed(name);
    if (!path.empty() && Framework::ScriptedUiInput::Reaches(path)) {
      Framework::ScriptedUiInput::Click(path);
      name.clear();
    } else if (--framesLeft == 0) {
      std::fprintf(stderr, "korvane: --click: no shown control named '%s' takes a press\n", name.c_str());
      name.clear();
    }
  }
};

// The allocator's statistics and the process's resident memory, as tools/window-memory reads them:
// the heap in use in all (the GL driver's included), the part of it the game's own code holds, and
// the free memory the allocator keeps.
void ReportMemory() {
  std::size_t heap = 0, free = 0;
#ifdef __GLIBC__
  struct mallinfo2 info = mallinfo2();
  heap = info.uordblks + info.hblkhd;  // in use: small blocks and mapped large ones, all arenas
  free = info.fordblks;
#endif
  std::ifstream status("/proc/self/status");
  std::string line, peak = "?", resident = "?";
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) peak = line.substr(6);
    if (line.rfind("VmRSS:", 0) == 0) resident = line.substr(6);
  }
  auto trim = [](std::string s) { return s.erase(0, s.find_first_not_of(" \t")); };
  std::string own = Game::HeapTally::Available() ? std::to_string(Game::HeapTally::OwnBytes()) : "uncounted";
  std::printf(
      "memory: heap_in_use_bytes=%zu own_heap_bytes=%s heap_free_bytes=%zu peak_resident=%s resident=%s\n",
      heap, own.c_str(), free, trim(peak).c_str(), trim(resident).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  // The editor saves into the content folder only when one was named.
  bool assetsGiven = false;
  for (int i = 1; i < argc; ++i) assetsGiven = assetsGiven || std::string(argv[i]) == "--assets";
  if (!Framework::AssetDatabase::ApplyCommandLine(argc, argv) ||
      !Framework::DataFolder::ApplyCommandLine(argc, argv)) {
    std::fprintf(stderr, "korvane: --assets and --data-dir need a folder\n%s\n", kUsage);
    return 2;
  }
  Game::CliArgs args(std::vector<std::string>(argv + 1, argv + argc));
  Framework::WindowOptions window;
  Framework::RunOptions run;
  int benchShapes = 0;
  std::string click;  // a control pressed once the match screen is up (screenshots of dialogs)
  std::string show;   // a dialog shown once the match screen is up (screenshots of dialogs)
  std::optional<std::string> benchMatch;  // a level file, or a catalogue level number
  bool bot = false;                       // the match bot plays the player's side
  bool debugMenu = false;
  std::optional<std::string> replay;  // a match record shown instead of the player's game
  std::optional<Game::EditOptions> edit;
  bool memoryReport = false;  // the heap and resident memory once the match screen has run a while
  Framework::LocalRewardedVideoOptions ads;
  try {
    if (args.Help()) {
      std::printf("%s\n", kUsage);
      return 0;
    }
    if (auto size = args.Value("--size")) {
      std::size_t x = size->find('x');
      if (x == std::string::npos) throw Game::UsageError("--size takes WxH, for example 540x960");
      window.width = int(Game::CliArgs::ParseInteger(size->substr(0, x), "--size width", 64, 16384));
      window.height = int(Game::CliArgs::ParseInteger(size->substr(x + 1), "--size height", 64, 16384));
    }
    window.fullscreen = args.Flag("--fullscreen");
    if (auto file = args.Value("--screenshot")) run.screenshotFile = *file;
    if (auto frames = args.Integer("--frames", 1, 1000000)) run.frames = int(*frames);
    run.reportStartup = args.Flag("--startup-time");
    // The start-up's timeline: the window, the renderer's parts, each lifecycle call and frame.
    if (args.Flag("--trace")) {
      if (!run.reportStartup) throw Game::UsageError("--trace goes with --startup-time");
      Framework::SetStartupTimeline(true);
      Framework::StartupMark("flags read");
    }
    if (auto name = args.Value("--click")) click = *name;
    if (auto screen = args.Value("--show")) {
      if (*screen != "OptionsScreen" && *screen != "RateUsScreen" && *screen != "ExitScreen")
        throw Game::UsageError("--show takes OptionsScreen, RateUsScreen or ExitScreen");
      show = *screen;
    }
    // The language for this run and the next, as the options would set it.
    if (auto language = args.Value("--language")) {
      if (!Framework::Localization::SetCurrentLanguage(*language))
        throw Game::UsageError("--language: no language '" + *language + "' in this build");
    }
    // Opens the debug menu as soon as it is loaded; only a device in tester mode has one.
    debugMenu = args.Flag("--debug-menu");
    bot = args.Flag("--bot");
    memoryReport = args.Flag("--memory-report");
    if (memoryReport) Game::HeapTally::Start();
    if (auto shapes = args.Integer("--bench-shapes", 1, 1000000)) benchShapes = int(*shapes);
    benchMatch = args.Value("--bench-match");
    replay = args.Value("--replay");
    if (auto level = args.Value("--edit")) edit = Game::EditOptions{*level, "", assetsGiven};
    if (auto name = args.Value("--name")) {
      if (!edit) throw Game::UsageError("--name goes with --edit");
      edit->FileName = *name;
    }
    if (edit && replay) throw Game::UsageError("--edit and --replay do not go together");
    // The local rewarded videos can be told to have no fill or to fail when shown, to see those paths.
    ads.NoFill = args.Flag("--ads-no-fill");
    ads.FailOnDisplay = args.Flag("--ads-fail-display");
    // A fixed unseeded random source makes a screenshot repeat exactly.
    if (auto seed = args.Integer("--seed", 0, 4294967295LL))
      Framework::Random::InitState(std::uint32_t(*seed));
    args.RejectUnknown();
    if (!run.screenshotFile.empty() && run.frames == 0) run.frames = 60;
    window.hidden = !run.screenshotFile.empty() || benchShapes > 0 || benchMatch.has_value();
  } catch (const Game::UsageError& e) {
    std::fprintf(stderr, "korvane: %s\n%s\n", e.what(), kUsage);
    return 2;
  }

  if (replay) {
    try {
      auto record = std::make_shared<Game::MatchRecord>(Game::MatchRecord::ReadFile(*replay));
      if (!record->LevelEntry.empty())
        throw Game::MatchRecordError(*replay + ": a match on a board file; korvane-cli replay plays it");
      Game::MainGameScreen::SetReplay(std::move(record));
    } catch (const Game::MatchRecordError& e) {
      std::fprintf(stderr, "korvane: --replay: %s\n", e.what());
      return 1;
    }
    // The player's profile, preferences and logs stay as they are while a replay is shown.
    Framework::Storage::SetReadOnly(true);
  }

  try {
    Framework::DesktopApp app(window);
    Framework::LocalRewardedVideoSdk rewardedVideos(ads);
    Framework::ScopedRewardedVideoSdk installed(rewardedVideos);
    // Analytics log, reminder schedule and the other outside SDKs, all local to this machine.
    Framework::LocalOutsideSdks outsideSdks;
    if (benchMatch)
      return Game::RunMatchBench(app, *benchMatch, run.frames > 0 ? run.frames : 300, run.screenshotFile);
    if (edit) return Game::RunEditor(app, *edit, run);
    if (benchShapes > 0 && run.screenshotFile.empty()) return Framework::RunShapeBench(app, benchShapes, 120);
    if (benchShapes > 0) Framework::InstallShapeBoard(app, benchShapes);
    if (benchShapes > 0) return app.Run(run);
    if (debugMenu) {
      if (!Game::ServiceKeyView::TesterOn()) {
        std::fprintf(stderr, "korvane: --debug-menu: this data folder is not in tester mode\n");
        return 2;
      }
      Game::KeysService::ShowMenuWhenLoaded();
    }
    if (Framework::StartupTimelineOn()) {
      // Lifecycle calls and loading progress; the per-frame ticks would bury them.
      Game::LifecycleTrace::SetSink([](const std::string& line) {
        if (line.find(" tick ") == std::string::npos) Framework::StartupMark(line);
      });
      Framework::SceneManager::AddLoadedListener([](Framework::Scene* scene, Framework::LoadSceneMode) {
        Framework::StartupMark("scene loaded " + scene->Name());
      });
    }
    Framework::StartupMark("game starts");
    GameRun game;
    Framework::StartupMark("game started");
    run.screenReady = GameRun::MainScreenShown;
    int clickFrames = 300;
    std::optional<Game::BotPlayer> botPlayer;
    if (bot) botPlayer.emplace();
    int memoryFrames = 60;  // frames of the match screen before the memory is read
    run.afterFrame = [&] {
      if (memoryReport && GameRun::MainScreenShown() && --memoryFrames == 0) {
        ReportMemory();
        Framework::Application::Quit();
      }
      GameRun::ClickWhenReachable(click, clickFrames);
      GameRun::ShowWhenUp(show);
      if (botPlayer) botPlayer->Update();
    };
    return app.Run(run);
  } catch (const Framework::NoDisplayError& e) {
    std::fprintf(stderr,
                 "korvane: %s; to render without one: SDL_VIDEODRIVER=offscreen korvane --screenshot FILE "
                 "--frames N\n",
                 e.what());
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "korvane: %s\n", e.what());
    return 1;
  }
}
