#include "cli/RunCommand.h"

#include <cstdio>
#include <string>
#include <vector>

#include "game/GameScenes.h"
#include "game/MainScene.h"
#include "game/SettingsManager.h"
#include "gameplay/LevelPlayer.h"
#include "graph/GeneralSettings.h"
#include "gui/GameScreenHolder.h"
#include "gui/MainGameScreen.h"
#include "gui/RateUsScreen.h"
#include "harness/MatchBot.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/loop/FrameLoop.h"
#include "platform/loop/Time.h"
#include "platform/math/Random.h"
#include "platform/objects/Scene.h"
#include "platform/storage/DataFolder.h"
#include "platform/tasks/TaskFailures.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScriptedUiInput.h"
#include "profile/User.h"

namespace Ostrel::Game {

using namespace Framework;

namespace {

constexpr float FRAME_STEP = 1.f / 60;
constexpr int START_FRAMES = 3000;
// A match still undecided after this much match time is given up with the reset button.
constexpr double STALEMATE_SECONDS = 600;
// Frames the end-of-match sequence may take before its continue button shows, and a button may
// stay covered before it can be pressed.
constexpr int MAX_WAIT_FRAMES = 1200;
// Frames for a message-driven show to reach the screen queue.
constexpr int RATING_SETTLE_FRAMES = 5;

struct RunEnd {
  ~RunEnd() {
    ShutDownGame();
    Time::Reset();
  }
};

template <class T>
T* FindIn(Framework::Scene* scene) {
  if (!scene) return nullptr;
  for (SceneObject* root : scene->RootObjects())
    if (T* found = root->GetComponentInChildren<T>(true)) return found;
  return nullptr;
}

// Presses a button as soon as a player could: once nothing covers it (the loading screen fades out
// after the match screen is up) and it takes presses.
bool Press(const ObjectRef<Button>& button) {
  auto path = [&button] {
    Button* b = button.Get();
    return b ? ScriptedUiInput::PathOf(b->GetSceneObject()) : std::string();
  };
  for (int i = 0; i < MAX_WAIT_FRAMES && button.Get() && !ScriptedUiInput::Reaches(path()); ++i)
    FrameLoop::Frame(FRAME_STEP);
  return button.Get() && ScriptedUiInput::Click(path());
}

// Moves the speed slider to its right end, as a player in a hurry would (it is shown once the
// first level has been won).
void SetFastestSpeed(MainGameScreen& screen) {
  Slider* slider = screen.m_SpeedSlider.Get();
  if (!slider || !slider->GetSceneObject().ActiveInHierarchy()) return;
  RectTransform* rect = RectTransform::Of(&slider->GetSceneObject());
  UiRect r = rect->GetRect();
  ScriptedUiInput::ClickAt({r.x + r.width - 1, r.y + r.height * 0.5f});
}

struct MatchResult {
  int level = 0;
  bool won = false;
  bool reset = false;
  double seconds = 0;
  float difficulty = 0;
};

void Print(const MatchResult& r, bool json) {
  if (json)
    std::printf("{\"level\": %d, \"won\": %s, \"reset\": %s, \"seconds\": %.2f, \"difficulty\": %.4g}\n",
                r.level, r.won ? "true" : "false", r.reset ? "true" : "false", r.seconds, r.difficulty);
  else
    std::printf("level %d %s in %.2f s, difficulty %.4g\n", r.level,
                r.won     ? "won"
                : r.reset ? "reset"
                          : "lost",
                r.seconds, r.difficulty);
  std::fflush(stdout);
}

float RecordDifficulty(const CommonUserData& data, int level) {
  for (const LevelData& record : data.LevelsData)
    if (record.LevelID == level) return record.Difficulty;
  return 0;
}

int Fail(const std::string& text) {
  std::fprintf(stderr, "korvane-cli run: %s\n", text.c_str());
  return 1;
}

// After a win the rate-us rule may open the rating dialog: the player here puts it off (Later), as
// one in a hurry would, and the run says when it came.
int AnswerRatingDialog(GameScreenHolder& holder, int level, bool json) {
  // The rule runs on the level's end message; its show goes through the holder's queue.
  for (int i = 0; i < RATING_SETTLE_FRAMES; ++i) FrameLoop::Frame(FRAME_STEP);
  for (int i = 0; i < MAX_WAIT_FRAMES && holder.IsProcessRunning(); ++i) FrameLoop::Frame(FRAME_STEP);
  RateUsScreen* dialog = holder.GetOnStack<RateUsScreen>(true);
  if (!dialog) return 0;
  const double session = Time::RealtimeSinceStartup();
  auto* user = FindIn<User>(SceneManager::PersistentScene());
  const int current = user ? user->Data.CommonData->CurrentLevelID : -1;
  if (json)
    std::printf("{\"RateUsDialog\": {\"level\": %d, \"CurrentLevelID\": %d, \"sessionSeconds\": %.1f}}\n",
                level, current, session);
  else
    std::printf("rating dialog after level %d (CurrentLevelID %d) at %.1f s of session: later\n", level,
                current, session);
  std::fflush(stdout);
  if (!Press(dialog->LaterButton)) return Fail("the rating dialog's later button did not take the press");
  for (int i = 0;
       i < MAX_WAIT_FRAMES && (holder.IsProcessRunning() || holder.GetOnStack<RateUsScreen>(false)); ++i)
    FrameLoop::Frame(FRAME_STEP);
  if (holder.GetOnStack<RateUsScreen>(false)) return Fail("the rating dialog did not close");
  return 0;
}

}  // namespace

int RunRunCommand(CliArgs& args) {
  long long levels = args.Integer("--levels", 1, 100000).value_or(5);
  std::optional<std::string> player = args.Value("--player");
  std::optional<long long> seed = args.Integer("--seed", 0, 0xFFFFFFFFLL);
  bool json = args.Flag("--json");
  std::optional<std::string> dataDir = args.Value("--data-dir");
  args.RejectUnknown();
  if (!args.Positional().empty()) throw UsageError("unexpected argument '" + args.Positional().front() + "'");
  if (player && *player != "bot") throw UsageError("--player takes 'bot' (the only player without a person)");
  if (dataDir) DataFolder::SetPath(*dataDir);
  if (seed) Random::InitState(std::uint32_t(*seed));

  RunEnd end;
  std::string failure;
  TaskFailures::Handler previous =
      TaskFailures::SetHandler([&failure](std::exception_ptr e) { failure = TaskFailures::Describe(e); });
  struct RestoreHandler {
    TaskFailures::Handler& handler;
    ~RestoreHandler() { TaskFailures::SetHandler(std::move(handler)); }
  } restore{previous};

  StartGame();
  for (int i = 0; i < START_FRAMES && !MainSceneStarted() && failure.empty(); ++i)
    FrameLoop::Frame(FRAME_STEP);
  if (!failure.empty()) return Fail("start-up failed: " + failure);
  if (!MainSceneStarted()) return Fail("the main scene did not start");

  MainScene* mainScene = LoadedMainScene();
  auto* screen = mainScene->m_GameScreenHolder
                     ? mainScene->m_GameScreenHolder->GetOnStack<MainGameScreen>(false)
                     : nullptr;
  LevelPlayer* levelPlayer = mainScene->m_LevelPlayer;
  auto* user = FindIn<User>(SceneManager::PersistentScene());
  if (!screen || !levelPlayer || !user) return Fail("the match screen is not up");

  ScriptedInput input;
  MatchBot bot(input, *mainScene->m_Camera);
  long long won = 0, lossesInARow = 0;
  while (won < levels && lossesInARow < levels) {
    MatchResult result{.level = screen->Level()};
    // As level and match do: a level that cannot be built ends the run with the loader's reason.
    if (screen->LevelBroken())
      return Fail("level " + std::to_string(result.level) + ": " + screen->LevelError());
    SetFastestSpeed(*screen);
    if (!Press(screen->m_PlayButton)) return Fail("the play button did not take the press");
    Graph* graph = levelPlayer->CurrentGraph();
    if (!graph) return Fail("level " + std::to_string(result.level) + " has no graph");
    while (!levelPlayer->Finished && result.seconds < STALEMATE_SECONDS) {
      float speed = SettingsManager::GeneralSettings()->GameSpeedModifier;
      bot.Update(*graph);
      FrameLoop::Frame(FRAME_STEP);
      result.seconds += double(Time::DeltaTime()) * screen->SpeedModifier() * speed;
      if (!failure.empty()) return Fail(failure);
    }
    if (!levelPlayer->Finished) {
      // A board nobody can win: the player gives up and resets, which counts as a loss.
      result.reset = true;
      if (!Press(screen->m_PauseButton) || !Press(screen->m_ResetButton))
        return Fail("the reset of level " + std::to_string(result.level) + " did not take the press");
      result.difficulty = RecordDifficulty(*user->Data.CommonData, result.level);
    } else {
      result.won = levelPlayer->PlayerWon;
      for (int i = 0; i < MAX_WAIT_FRAMES && !screen->ContinueShown(); ++i) FrameLoop::Frame(FRAME_STEP);
      if (!screen->ContinueShown()) return Fail("the result never offered continue");
      result.difficulty = RecordDifficulty(*user->Data.CommonData, result.level);
      if (!Press(screen->m_ContinueButton)) return Fail("the continue button did not take the press");
      for (int i = 0; i < MAX_WAIT_FRAMES && screen->InGameOverSequence(); ++i) FrameLoop::Frame(FRAME_STEP);
    }
    if (!failure.empty()) return Fail(failure);
    Print(result, json);
    if (result.won) {
      int dialogResult = AnswerRatingDialog(*mainScene->m_GameScreenHolder, result.level, json);
      if (dialogResult != 0) return dialogResult;
      if (!failure.empty()) return Fail(failure);
    }
    if (result.won) {
      ++won;
      lossesInARow = 0;
    } else {
      ++lossesInARow;
    }
  }

  int current = user->Data.CommonData->CurrentLevelID;
  if (json)
    std::printf("{\"CurrentLevelID\": %d}\n", current);
  else
    std::printf("CurrentLevelID %d\n", current);
  return 0;
}

}  // namespace Ostrel::Game
