/*
 * Runs the match screen: it loads a level, ticks the match each frame, and turns button presses
 * and match events into changes of level, profile and panels. LoadLevel is the hub, since next,
 * previous, reset, skip and the end of a match all come back to it. SetupUI then derives what is
 * shown from the current state. While s_Replay is set, the same screen plays a recorded match
 * through MatchReplayer and leaves the player's progress alone. Skipping, charging and the end of
 * a match are coroutines that wait on dialogs or real time.
 */
#include "gui/MainGameScreen.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ChannelId.h"
#include "core/Messages.h"
#include "game/SettingsManager.h"
#include "gameplay/AIDifficultySettings.h"
#include "gameplay/IMatchPlayerController.h"
#include "gameplay/LevelPlayer.h"
#include "gameplay/MatchRecord.h"
#include "gameplay/MatchReplayer.h"
#include "graph/GeneralSettings.h"
#include "graph/Graph.h"
#include "gui/HintAnimation.h"
#include "gui/IBoostScreens.h"
#include "gui/IMatchCameraController.h"
#include "gui/OptionsScreen.h"
#include "gui/WrapText.h"
#include "levels/IMatchLevelLoader.h"
#include "platform/assets/JsonFields.h"
#include "platform/loop/Application.h"
#include "platform/loop/Time.h"
#include "platform/math/Random.h"
#include "platform/math/Saturating.h"
#include "platform/storage/Storage.h"
#include "platform/tasks/Wait.h"
#include "platform/text/Format.h"
#include "platform/text/Localization.h"
#include "platform/text/Log.h"
#include "platform/ui/LocalizedText.h"
#include "profile/User.h"
#include "screens/IScreenHolder.h"

namespace Ostrel::Game {

using namespace Framework;

namespace {

// The receiver is both the object called and the key of the listener, so Unbind needs nothing but
// the same pointer. An unset button is passed over.
template <class T>
void Bind(const ObjectRef<Button>& button, T* receiver, void (T::*handler)()) {
  if (Button* b = button.Get())
    b->OnClick().AddListener(receiver, [receiver, handler] { (receiver->*handler)(); });
}

void Unbind(const ObjectRef<Button>& button, const void* receiver) {
  if (Button* b = button.Get()) b->OnClick().RemoveListener(receiver);
}

void SetShown(const ObjectRef<SceneObject>& object, bool shown) {
  if (SceneObject* o = object.Get()) o->SetActive(shown);
}

void SetShown(const ObjectRef<Button>& button, bool shown) {
  if (Button* b = button.Get()) b->GetSceneObject().SetActive(shown);
}

void SetInteractable(const ObjectRef<Button>& button, bool interactable) {
  if (Button* b = button.Get()) b->Interactable = interactable;
}

}  // namespace

// A screen torn down without DeInitialize (the game closing, a scene dropped) must not stay among
// the listeners a later change of language calls.
MainGameScreen::~MainGameScreen() {
  Localization::RemoveListener(this);
}

void MainGameScreen::Initialize(IContext& context) {
  BindButtons();
  ILocator<Object>& locator = *context.Locator();
  m_LevelLoader = locator.Get<IMatchLevelLoader>();
  m_LevelPlayer = locator.Get<LevelPlayer>();
  m_PlayerController = locator.Get<IMatchPlayerController>();
  m_CameraController = locator.Get<IMatchCameraController>();
  m_User = locator.Get<User>();
  m_BoostScreens = locator.Get<IBoostScreens>();
  // These three are used without checks in the rest of the class, so their absence stops the
  // set-up here. The player controller, camera and boost screens are optional and tested at each
  // use.
  if (!m_LevelLoader || !m_LevelPlayer || !m_User)
    throw std::logic_error("MainGameScreen needs a level loader, a level player and the user in its context");

  SetShown(m_ContinueButton, false);
  m_GameOverToken = m_LevelPlayer->GameOver.Subscribe(
      [this](bool won, Node* finalNode, Node* fromNode) { OnGameOver(won, finalNode, fromNode); });
  m_PlayerNodeChangedToken = m_LevelPlayer->PlayerNodeChanged.Subscribe(
      [this](Node* node, bool won) { OnPlayerNodeChanged(node, won); });

  CommonUserData& data = *m_User->Data.CommonData;
  m_Level = data.CurrentLevelID;
  // Setting the slider's range clamps its value and reports it, which writes the speed into the
  // profile: the stored speed is read first so a fast one survives the new range.
  const int storedSpeed = data.PlaySpeedPercent;
  if (Slider* slider = m_SpeedSlider.Get()) {
    slider->SetMinValue(float(m_PlaySpeedFromTo.first));
    slider->SetMaxValue(float(m_PlaySpeedFromTo.second));
    slider->SetValueWithoutNotify(float(storedSpeed));
  }
  data.PlaySpeedPercent = storedSpeed;
  // Marks the stored speed as already saved, so the first start of a match writes the profile only
  // if the slider has moved since.
  m_LastUserSpeedValue = float(storedSpeed);
  SetupSpeed();
  LoadLevel();
  // The level's hint is the one text written here rather than by a label of its own.
  Localization::AddListener(this, [this] { RefreshHint(); });
}

// Undoes Initialize. The graph and the level player are let go first, so that no match event
// reaches this screen after it has been taken down.
void MainGameScreen::DeInitialize() {
  Localization::RemoveListener(this);
  if (Graph* graph = m_WatchedGraph.Get()) graph->NodeOwnershipChanged.Unsubscribe(m_CaptureToken);
  m_WatchedGraph = nullptr;
  if (m_LevelPlayer) {
    m_LevelPlayer->PlayerNodeChanged.Unsubscribe(m_PlayerNodeChangedToken);
    m_LevelPlayer->GameOver.Unsubscribe(m_GameOverToken);
  }
  UnbindButtons();
  if (Slider* slider = m_SpeedSlider.Get()) slider->OnValueChanged().RemoveListener(this);
}

void MainGameScreen::BindButtons() {
  Bind(m_OptionsButton, this, &MainGameScreen::Options);
  Bind(m_PlayButton, this, &MainGameScreen::TogglePlay);
  Bind(m_PauseButton, this, &MainGameScreen::TogglePlay);
  Bind(m_NextButton, this, &MainGameScreen::NextLevel);
  Bind(m_PreviousButton, this, &MainGameScreen::PreviousLevel);
  Bind(m_ResetButton, this, &MainGameScreen::ResetLevel);
  Bind(m_SkipButton, this, &MainGameScreen::SkipLevel);
  Bind(m_ChargeButton, this, &MainGameScreen::SuperChargeNode);
  Bind(m_ContinueButton, this, &MainGameScreen::ContinuePressed);
  Bind(m_BrokenLevelNextButton, this, &MainGameScreen::GoPastBrokenLevel);
  if (Slider* slider = m_SpeedSlider.Get())
    slider->OnValueChanged().AddListener(this, [this](float value) { SpeedSliderChanged(value); });
}

void MainGameScreen::UnbindButtons() {
  // Has to name the same buttons as BindButtons: one left out would keep a listener that points to
  // this screen. The slider is released separately in DeInitialize.
  for (auto* button :
       {&m_OptionsButton, &m_PlayButton, &m_PauseButton, &m_NextButton, &m_PreviousButton, &m_ResetButton,
        &m_SkipButton, &m_ChargeButton, &m_ContinueButton, &m_BrokenLevelNextButton})
    Unbind(*button, this);
}

void MainGameScreen::OnShow(bool isOnTop) {
  ScreenView::OnShow(isOnTop);
  SetupUI();
}

void MainGameScreen::Update() {
  if (!m_User || !m_LevelPlayer) return;
  // A replay takes the frame for itself: it adds no play time, and failed saves are not watched.
  if (m_Replayer) {
    UpdateReplay();
    return;
  }
  if (m_GameRunning) {
    float generalSpeed = SettingsManager::GeneralSettings()->GameSpeedModifier;
    // At 150% speed and a modifier of 1, a frame of 0.02 s advances the match by 0.03 s. A time
    // scale of 0 makes the step 0, which is how the end of a match freezes the board.
    float delta = Time::DeltaTime() * m_SpeedModifier * generalSpeed;
    m_LevelPlayer->Tick(delta);
    if (m_Recorder.Ended() && !m_RecordKept) KeepRecord();
    // Counted in match time, so pausing does not bring the stuck hint nearer, while a faster speed
    // does.
    m_SecondsWithoutCapture += delta;
    if (m_SecondsWithoutCapture >= m_StuckHintSeconds && !m_LevelPlayer->Finished) ShowStuckHint();
  }
  m_User->Data.CommonData->TotalPlayTimeSeconds += Time::UnscaledDeltaTime();
  WatchSaves();
}

// Saves happen all over the match flow and its dialogs; whichever failed, the player hears of it
// here, on real time, since a match's end slows or stops the game's clock.
void MainGameScreen::WatchSaves() {
  // Compares a running count instead of a flag, so another failure while the notice is up starts
  // its time over.
  if (m_User->FailedSaves() != m_SeenFailedSaves) {
    m_SeenFailedSaves = m_User->FailedSaves();
    m_SaveFailedLeft = m_SaveFailedSeconds;
  } else if (m_SaveFailedLeft > 0) {
    m_SaveFailedLeft = std::max(0.f, m_SaveFailedLeft - Time::UnscaledDeltaTime());
  }
  SetShown(m_SaveFailedPanel, m_SaveFailedLeft > 0);
}

bool MainGameScreen::SaveFailedShown() const {
  SceneObject* panel = m_SaveFailedPanel.Get();
  return panel && panel->ActiveSelf();
}

const std::string& MainGameScreen::LevelError() const {
  // The function returns a reference, so the empty answer needs a string that outlives the call.
  static const std::string none;
  return m_LevelLoader ? m_LevelLoader->CurrentError() : none;
}

int MainGameScreen::CurrentLevelID() const {
  return m_User->Data.CommonData->CurrentLevelID;
}

// False while the player's furthest level is still 0. SetupUI then hides the navigation, options
// and charge buttons.
bool MainGameScreen::Reached() const {
  return CurrentLevelID() != 0;
}

bool MainGameScreen::ContinueShown() const {
  Button* button = m_ContinueButton.Get();
  return button && button->GetSceneObject().ActiveSelf();
}

void MainGameScreen::LoadLevel() {
  // The old match is taken down while its graph is still the loader's current one, before
  // LoadLevel replaces it.
  if (m_LevelLoader->CurrentGraph()) {
    if (m_PlayerController) m_PlayerController->Deinit();
    m_LevelPlayer->Deinit();
  }
  m_Recorder.Stop();
  if (s_Replay) {
    LoadReplay();
    return;
  }
  LevelData& record = GetUserLevelData();
  // Read before the match is built: a charge taken on an earlier try is passed to Init, so it
  // lasts through resets of the level.
  bool charge = record.SuperChargeStartNode;
  m_LevelLoader->LoadLevel(m_Level);
  // The opponents draw their first waits as they are made: the match's stream starts here.
  std::uint32_t seed = Random::NewSeed();
  Random::InitMatch(seed);
  m_LevelPlayer->Init(m_LevelLoader->CurrentGraph(), m_User->Data.CommonData->AICurrentDifficultyDelta,
                      charge);
  if (m_PlayerController) m_PlayerController->Init(m_LevelLoader->CurrentGraph());
  BeginRecord(seed, charge);
  WatchCaptures();
  // A level always opens paused. SetPlayMode may return early without refreshing the panels, hence
  // the SetupUI call of its own below.
  SetPlayMode(false);
  SetupUI();
}

// Stores what LoadReplay needs to build the same match again: level, seed, charge and difficulty.
// It runs after Init, because the difficulty settings are read from the level player.
void MainGameScreen::BeginRecord(std::uint32_t seed, bool charge) {
  MatchRecord record;
  record.GameVersion = MatchRecord::ThisGameVersion();
  record.Platform = MatchRecord::ThisPlatform();
  record.LevelNumber = m_Level;
  record.ChargeStartNodes = charge;
  record.Difficulty = m_User->Data.CommonData->AICurrentDifficultyDelta;
  // The settings themselves are written out, not just the player's delta, so a replay does not
  // depend on the settings in force when it is watched.
  record.DifficultyRecord = WriteFields(m_LevelPlayer->DifficultySettings()).dump();
  record.Seed = seed;
  record.ScreenSize = Application::ScreenSize();
  m_Recorder.Begin(std::move(record));
  m_RecordKept = false;
  m_LevelPlayer->SetRecorder(&m_Recorder);
  if (m_PlayerController) m_PlayerController->SetRecorder(&m_Recorder);
  m_Recorder.Speed(m_SpeedModifier);
}

// Files named by the time they were kept, so the names sort oldest first.
void MainGameScreen::KeepRecord() {
  // Set before the writing, so a failed attempt is not repeated on every following frame.
  m_RecordKept = true;
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t seconds = system_clock::to_time_t(now);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  long millis = long(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  std::string folder = REPLAY_FOLDER;
  char name[64];
  // The milliseconds are padded to three digits, 42 becoming "042", because the names are ordered
  // as text.
  std::snprintf(name, sizeof name, "%s-%03ld-level%d.kvr", stamp, millis, m_Level);
  try {
    Storage::CreateFolder(folder);
    Storage::WriteText(folder + "/" + std::string(name), m_Recorder.Record().Encode());
    std::vector<std::string> kept;
    for (const std::string& file : Storage::ListFolder(folder))
      if (file.size() > 4 && file.ends_with(".kvr")) kept.push_back(file);
    // Deletes from the front of the list, counting on it being in name order. With a limit of 20,
    // 23 files would lose the first three. Adding to i instead of subtracting from the size keeps
    // the unsigned sum from wrapping when there are fewer files than the limit.
    for (std::size_t i = 0; i + KEPT_REPLAYS < kept.size(); ++i) Storage::DeleteFile(folder + "/" + kept[i]);
  } catch (const StorageError& e) {
    // A replay is a keepsake: the game goes on without it.
    Log::Warning(std::string("the match's replay was not kept: ") + e.what());
  }
}

void MainGameScreen::LoadReplay() {
  const MatchRecord& record = *s_Replay;
  // A null replayer also tells ShowReplayMark that the record cannot be shown, so it is set again
  // only after the record has proved readable.
  m_Replayer.reset();
  m_Level = record.LevelNumber;
  m_LevelLoader->LoadLevel(record.LevelNumber);
  bool readable = true;
  if (!record.DifficultyRecord.empty() && !m_ReplayDifficulty) {
    m_ReplayDifficulty = std::make_unique<AIDifficultySettings>();
    try {
      ReadFields(ParseJson(record.DifficultyRecord, "the replay's difficulty record"), *m_ReplayDifficulty,
                 "the replay's difficulty record");
    } catch (const JsonFieldError& e) {
      Log::Error(e.what());
      readable = false;
    }
  }
  // The level player gets a plain pointer, so this screen keeps the settings object in a member.
  // It has to be in place before Init, as does the seed below, for the opponents to start as they
  // did in the recorded match.
  if (m_ReplayDifficulty) m_LevelPlayer->SetDifficultySettings(m_ReplayDifficulty.get());
  Random::InitMatch(record.Seed);
  m_LevelPlayer->Init(m_LevelLoader->CurrentGraph(), record.Difficulty, record.ChargeStartNodes);
  m_LevelPlayer->SetRecorder(nullptr);
  if (m_PlayerController) {
    m_PlayerController->Init(m_LevelLoader->CurrentGraph());
    m_PlayerController->SetRecorder(nullptr);
    // The moves come from the record, and with both recorders set to null the replay is not
    // recorded in turn.
    m_PlayerController->SetReplaying(true);
  }
  if (readable)
    m_Replayer = std::make_unique<MatchReplayer>(record, *m_LevelPlayer, m_PlayerController, m_LevelLoader);
  m_ReplaySteps = 0;
  m_ReplayMarkSecond = -1;
  WatchCaptures();
  SetPlayMode(readable);
  SetupUI();
  ShowReplayMark();
}

// The viewer's speed sets how many recorded steps run per second (60 at 100%), never their size.
void MainGameScreen::UpdateReplay() {
  if (!m_GameRunning) return;
  if (m_Replayer->Done()) {
    // The record is over: the end's slow motion plays on as in the game.
    if (!m_LevelPlayer->Finished) return;
    m_LevelPlayer->Tick(Time::DeltaTime() * m_SpeedModifier);
    return;
  }
  // At 150% this adds 90 steps a second, so a frame of 1/30 s adds 3. A fraction stays in the
  // counter for the next frame.
  m_ReplaySteps += Time::UnscaledDeltaTime() * 60 * m_SpeedModifier;
  const int MAX_STEPS_PER_FRAME = 30;  // a long stall of the window does not become a burst
  for (int n = 0; m_ReplaySteps >= 1 && n < MAX_STEPS_PER_FRAME; ++n) {
    m_ReplaySteps -= 1;
    if (!m_Replayer->Step()) break;
  }
  // Drops the backlog left by the step limit. After a stall of 2 s at 100%, 120 steps are due, 30
  // run, and the other 90 shrink to 1.
  m_ReplaySteps = std::min(m_ReplaySteps, 1.0);
  ShowReplayMark();
}

void MainGameScreen::ShowReplayMark() {
  SetShown(m_ReplayPanel, s_Replay != nullptr);
  Text* text = m_ReplayText.Get();
  if (!text || !s_Replay) return;
  if (!m_Replayer) {
    text->SetText("REPLAY  cannot be shown");
    return;
  }
  if (const auto& mismatch = m_Replayer->Mismatch()) {
    text->SetText(Format("REPLAY  out of step at frame {0} ({1} s)", ToText(int(mismatch->Frame)),
                         ToText(int(mismatch->MatchSeconds))));
    return;
  }
  long second = long(m_Replayer->MatchSeconds());
  // The label is rewritten only when the whole second changes. LoadReplay sets the mark to -1, so
  // second 0 is written too.
  if (second == m_ReplayMarkSecond) return;
  m_ReplayMarkSecond = second;
  text->SetText(Format("REPLAY  {0} s", ToText(int(second))));
}

void MainGameScreen::WatchCaptures() {
  // Leaves the previous level's graph first, if it still exists, so that a capture is reported
  // once and only for the level on screen.
  if (Graph* old = m_WatchedGraph.Get()) old->NodeOwnershipChanged.Unsubscribe(m_CaptureToken);
  m_WatchedGraph = m_LevelLoader->CurrentGraph();
  if (Graph* graph = m_WatchedGraph.Get())
    m_CaptureToken = graph->NodeOwnershipChanged.Subscribe(
        [this](Node*, Node*, const AgentSettingsID&, const AgentSettingsID&) { OnCapture(); });
  m_SecondsWithoutCapture = 0;
  m_StuckHintShown = false;
}

void MainGameScreen::OnCapture() {
  m_SecondsWithoutCapture = 0;
  // Captures are frequent, so the panels are refreshed only when there is a hint to take away.
  if (!m_StuckHintShown) return;
  m_StuckHintShown = false;
  SetupUI();
}

// The match has gone still: point at the ways out. Comes again after each further stretch.
void MainGameScreen::ShowStuckHint() {
  // Starting the count over makes the hint return after another full m_StuckHintSeconds without a
  // capture.
  m_SecondsWithoutCapture = 0;
  m_StuckHintShown = true;
  SetupUI();
  PlayHint();
  if (HintAnimation* hint = m_HintResetAnim.Get()) hint->Play();
}

LevelProgress MainGameScreen::Progress() const {
  CommonUserData& data = *m_User->Data.CommonData;
  return LevelProgress(data.LevelsData, data.CurrentLevelID, data.AICurrentDifficultyDelta);
}

LevelData& MainGameScreen::GetUserLevelData() {
  // Remembers which level's record belongs to the loaded match. NextLevel and others change
  // m_Level before loading, and UserLevelData must not follow it early.
  m_UserLevelDataID = m_Level;
  return Progress().Record(m_Level);
}

LevelData& MainGameScreen::UserLevelData() {
  // Filed again when the profile lost it under us (a reset of the stored profile).
  return Progress().Record(m_UserLevelDataID);
}

void MainGameScreen::SetPlayMode(bool gameRunning) {
  // A finished match can be neither paused nor resumed; its ending belongs to GameOverAnimation
  // until the next load.
  if (m_LevelPlayer->Finished && !m_IgnoreGameOver) return;
  m_GameRunning = gameRunning;
  m_Recorder.PlayMode(m_GameRunning);
  if (m_GameRunning && !s_Replay) CheckUserSpeedSave();
  if (m_CameraController) m_CameraController->SetGameRunningEffects(m_GameRunning);
  SetupUI();
}

void MainGameScreen::CheckUserSpeedSave() {
  int percent = m_User->Data.CommonData->PlaySpeedPercent;
  // Moving the slider changes only the profile in memory. The write waits for the match to start
  // or resume, and is skipped when the speed is back at its last saved value.
  if (m_LastUserSpeedValue != float(percent)) m_User->Save();
  m_LastUserSpeedValue = float(percent);
}

void MainGameScreen::SpeedSliderChanged(float) {
  SetupSpeed();
}

void MainGameScreen::SetupSpeed() {
  CommonUserData& data = *m_User->Data.CommonData;
  // The fraction is cut off, not rounded: 149.7 is stored as 149 and gives a modifier of 1.49.
  if (Slider* slider = m_SpeedSlider.Get()) data.PlaySpeedPercent = int(std::trunc(slider->Value()));
  m_SpeedModifier = float(data.PlaySpeedPercent) / 100;
  m_Recorder.Speed(m_SpeedModifier);
  if (Text* text = m_SpeedText.Get()) text->SetText(Format("{0}%", data.PlaySpeedPercent));
}

void MainGameScreen::OnGameOver(bool playerWon, Node* finalNode, Node* fromNode) {
  if (m_IgnoreGameOver) return;
  // The new difficulty is saved before the animation, so leaving the game during the result does
  // not undo it.
  if (!s_Replay) HandleDifficultyChange(playerWon);
  GameOverAnimation(playerWon, finalNode, fromNode).Forget();
}

void MainGameScreen::OnPlayerNodeChanged(Node*, bool nodeWon) {
  if (!m_CameraController) return;
  if (nodeWon)
    m_CameraController->GlitchBloom();
  else
    m_CameraController->GlitchChromaticAbberation();
}

void MainGameScreen::HandleDifficultyChange(bool playerWon) {
  Progress().ChangeDifficulty(m_Level, playerWon, *SettingsManager::DifficultySettings());
  // ResetLevel reads this time to decide whether a reset counts as another loss.
  m_LastDifficultyChangedTime = float(Time::UnscaledTime());
  m_User->Save();
}

Task<> MainGameScreen::GameOverAnimation(bool playerWon, Node* finalNode, Node* fromNode) {
  m_GameOverRunning = true;
  SetupUI();
  // Stops the board while the camera moves in. The waits here use real time, or they would never
  // end at a scale of 0.
  Time::SetTimeScale(0);
  float blend = 0;
  if (m_CameraController) {
    m_CameraController->ShowDetailCamera(finalNode, fromNode);
    blend = m_CameraController->CameraBlendTime();
  }
  // A blend of 0.5 s gives 500 + 400 = 900 ms of standstill before the slow motion.
  co_await Wait::RealMilliseconds(int(blend * 1000) + 400);
  Time::SetTimeScale(0.3f);
  co_await Wait::RealMilliseconds(2000);

  // Cleared before the button appears, so a press left over from an earlier match cannot end the
  // wait below at once.
  m_ContinueClicked = false;
  SetShown(m_ContinueButton, true);
  if (m_CameraController) m_CameraController->ShowDetailCamera(nullptr, nullptr);
  CommonUserData& data = *m_User->Data.CommonData;
  if (m_LevelPlayer->PlayerWon) {
    SetShown(m_WinPanel, true);
    PlayAudioAction(m_PlayerWin);
    if (!s_Replay) {
      Progress().Won(m_Level);
      // A win tops the free skips up to one and never adds to a stock the player already has.
      if (data.FreeSkipCount <= 0) data.FreeSkipCount = 1;
      m_User->Save();
    }
  } else {
    SetShown(m_LosePanel, true);
    PlayAudioAction(m_PlayerLose);
  }

  while (!m_ContinueClicked) co_await Wait::EndOfFrame();

  SetShown(m_ContinueButton, false);
  SetShown(m_WinPanel, false);
  SetShown(m_LosePanel, false);
  Time::SetTimeScale(1);
  if (s_Replay) {
    m_GameOverRunning = false;
    LoadLevel();  // the replay again
    co_return;
  }
  // Sent before m_Level moves on, so listeners get the number of the level just played.
  Messages::Publish(ChannelId::LEVEL_FINISHED, m_Level, playerWon);
  if (playerWon)
    m_Level = SaturatingIncrement(m_Level);
  else
    PlayHint();
  m_GameOverRunning = false;
  LoadLevel();
}

void MainGameScreen::PlayHint() {
  if (HintAnimation* hint = m_HintChargeNodeAnim.Get()) hint->Play();
}

void MainGameScreen::ResetLevel() {
  if (s_Replay) {
    LoadLevel();
    return;
  }
  // Comes before LoadLevel, since the new match takes its difficulty from the value changed here.
  // The hint survives the reload because SetupUI leaves a playing animation alone.
  if (LevelProgress::ResetCountsAsLoss(Time::UnscaledTime(), m_LastDifficultyChangedTime)) {
    HandleDifficultyChange(false);
    PlayHint();
  }
  LoadLevel();
  Messages::Publish(ChannelId::LEVEL_RESET);
}

// The limits are kept by SetupUI: it enables Next only when the level shown is not the player's
// furthest, and Previous only above level 0.
void MainGameScreen::NextLevel() {
  m_Level += 1;
  LoadLevel();
}

void MainGameScreen::PreviousLevel() {
  m_Level -= 1;
  LoadLevel();
}

void MainGameScreen::Options() {
  if (IScreenHolder* holder = GetScreenHolder()) holder->Show(OptionsScreen::ID, true);
}

void MainGameScreen::SkipLevel() {
  SkipLevelTask().Forget();
}

void MainGameScreen::GoPastBrokenLevel() {
  if (!LevelBroken()) return;
  // At the player's furthest level the profile has to move as well: on level 7 with 7 as the
  // furthest, both become 8. On an earlier level only the view moves on. The increments stop at
  // the largest value instead of overflowing.
  if (m_Level == CurrentLevelID()) {
    CommonUserData& data = *m_User->Data.CommonData;
    data.CurrentLevelID = SaturatingIncrement(data.CurrentLevelID);
    m_User->Save();
    m_Level = data.CurrentLevelID;
  } else {
    m_Level = SaturatingIncrement(m_Level);
  }
  LoadLevel();
}

Task<> MainGameScreen::SkipLevelTask() {
  int before = CurrentLevelID();
  if (m_BoostScreens) co_await m_BoostScreens->ShowSkipLevel();
  // The dialog returns no answer of its own; a raised level is the sign of a granted skip. Closing
  // it without a skip leaves the running match untouched.
  if (CurrentLevelID() > before) {
    m_Level = CurrentLevelID();
    LoadLevel();
  }
}

void MainGameScreen::SuperChargeNode() {
  SuperChargeNodeTask().Forget();
}

Task<> MainGameScreen::SuperChargeNodeTask() {
  bool doSuperCharge = false;
  if (m_BoostScreens) doSuperCharge = co_await m_BoostScreens->ShowChargeStartNode();
  if (!doSuperCharge) co_return;
  // The charge belongs to the start of a match, so one under way is loaded afresh. This has to
  // come before the flag is set, or LoadLevel would pass the charge to Init and ChargePlayerNodes
  // would apply it a second time.
  if (m_LevelPlayer->GameStarted) LoadLevel();
  UserLevelData().SuperChargeStartNode = true;
  // The same save keeps the free credit that the dialog took off in memory.
  m_User->Save();
  SetupUI();
  m_LevelLoader->ChargePlayerNodes();
  // Recorded as an event, because the record begun by LoadLevel says the match started without a
  // charge.
  m_Recorder.ChargeNodes();
}

// Works out every panel and button from the current state, keeping no history of its own, so it
// can be called after any change and as often as needed.
void MainGameScreen::SetupUI() {
  if (!m_User || !m_LevelPlayer) return;
  bool finished = m_LevelPlayer->Finished && !m_IgnoreGameOver;
  bool started = m_LevelPlayer->GameStarted;
  // A replay offers play, pause, reset (from the start) and the speed, nothing of the game around.
  bool reached = Reached() && !s_Replay;
  bool broken = LevelBroken();
  int current = CurrentLevelID();
  SetShown(m_BrokenLevelPanel, broken);
  SetShown(m_PausePanel, !m_GameRunning && !finished && !broken);
  SetShown(m_RunPanel, m_GameRunning && !finished);
  // Reset makes way for the result while a match ends.
  SetShown(m_ResetButton, started && !finished);
  // Back is the other way out of a level that cannot be built, even before any level was won.
  SetShown(m_PreviousButton, reached || (broken && m_Level > 0));
  SetInteractable(m_PreviousButton, m_Level > 0);
  SetShown(m_LevelNoBox, !started);
  if (Text* text = m_LevelNoText.Get()) text->SetText(ToText(m_Level));
  // Next and Skip exclude each other. With 7 as the furthest level, level 5 offers Next and level
  // 7 offers Skip.
  SetShown(m_NextButton, reached && m_Level != current && !broken);
  SetInteractable(m_NextButton, m_Level != current);
  SetShown(m_SkipButton, reached && m_Level == current && !broken);
  // In a replay `reached` is false and the test ends there, so UserLevelData is not asked and
  // files no record.
  bool charge = reached && !broken && !UserLevelData().SuperChargeStartNode;
  SetShown(m_ChargeButton, charge);
  SetShown(m_OptionsButton, reached);
  SetShown(m_SpeedPanel, reached || s_Replay);
  const std::string& levelHint = m_LevelLoader->CurrentHint();
  // The level's hint is for planning only: it goes once the match has started and does not return
  // on a pause.
  bool hintShown = !started && !m_GameRunning && !finished && !levelHint.empty();
  SetShown(m_LevelHintPanel, hintShown);
  if (m_CameraController) m_CameraController->SetHintPanelVisible(hintShown);
  RefreshHint();
  SetShown(m_StuckPanel, m_StuckHintShown && started && !finished);
  if (Text* text = m_StuckText.Get())
    LocalizedText::Attach(
        *text, charge ? "Main.StuckCharge" : "Main.StuckReset",
        charge ? "Stuck? Reset or charge your start node." : "Stuck? Reset and try another way.");
  if (m_CameraController) m_CameraController->ZoomInGroupCamera(m_GameRunning);
  // Puts a resting glow back to its first pose, where its alpha is 0, without cutting off one that
  // is playing.
  if (HintAnimation* hint = m_HintChargeNodeAnim.Get(); hint && !hint->IsPlaying()) hint->ResetToStart();
  if (HintAnimation* hint = m_HintResetAnim.Get(); hint && !hint->IsPlaying()) hint->ResetToStart();
}

}  // namespace Ostrel::Game

namespace Ostrel::Game {

// Called by SetupUI and again on a change of language, so the hint follows the language without a
// reload.
void MainGameScreen::RefreshHint() {
  if (!m_LevelLoader) return;
  Text* text = m_LevelHintText.Get();
  if (!text) return;
  // The level file holds the English line; the tables hold the other languages' where there are any.
  const std::string& english = m_LevelLoader->CurrentHint();
  std::string term = m_LevelLoader->CurrentHintTerm();
  // Falls back to the English line when there is no term or the tables have no entry for it. An
  // empty English line stays empty and is not looked up.
  std::string hint = english.empty() || term.empty() ? english : Localization::Find(term).value_or(english);
  text->SetText(WrapWords(hint, 34));
}

}  // namespace Ostrel::Game
