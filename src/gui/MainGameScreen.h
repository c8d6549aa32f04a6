#pragma once
// The screen under every other screen while the game is played. It owns the match flow: which level
// is on the board, loading it, starting and pausing the match, advancing it every frame at the
// chosen speed, the end of a match (slow motion, result, waiting for continue), the player's
// progress, the opponents' difficulty after wins and losses, resetting, skipping and super-charging
// a level, and the speed slider.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "audio/AudioSettingsIds.h"
#include "core/IContext.h"
#include "core/IInitializable.h"
#include "gameplay/AIDifficultySettings.h"
#include "gameplay/LevelProgress.h"
#include "gameplay/MatchRecorder.h"
#include "gameplay/MatchReplayer.h"
#include "graph/GraphEvent.h"
#include "platform/objects/ObjectRef.h"
#include "platform/objects/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "screens/ScreenView.h"

namespace Ostrel::Game {

class Graph;
class HintAnimation;
class IBoostScreens;
class IMatchCameraController;
class IMatchLevelLoader;
class IMatchPlayerController;
class LevelPlayer;
class Node;
class User;

class MainGameScreen final : public Framework::ScreenView<MainGameScreen>,
                             public Framework::IInitializable<Framework::IContext> {
  OSTREL_KEYS(MainGameScreen, Framework::Screen, Framework::IInitializable<Framework::IContext>)

 public:
  // Seconds after a difficulty change within which a reset does not count as a loss.

  // Editor-set fields (the screen's template wires them).
  bool m_IgnoreGameOver = false;
  Framework::ObjectRef<Framework::SceneObject> m_PausePanel, m_RunPanel, m_WinPanel, m_LosePanel,
      m_LevelNoBox;
  Framework::ObjectRef<Framework::Text> m_LevelNoText;
  Framework::ObjectRef<Framework::Button> m_OptionsButton, m_PlayButton, m_PauseButton, m_ResetButton,
      m_SkipButton, m_ContinueButton, m_PreviousButton, m_NextButton, m_ChargeButton;
  AudioActionSettingsId m_PlayerWin, m_PlayerLose;
  Framework::ObjectRef<Framework::SceneObject> m_SpeedPanel;
  Framework::ObjectRef<Framework::Slider> m_SpeedSlider;
  Framework::ObjectRef<Framework::Text> m_SpeedText;
  std::pair<int, int> m_PlaySpeedFromTo{100, 300};
  Framework::ObjectRef<HintAnimation> m_HintChargeNodeAnim;
  // The level's idea in a line, shown before PLAY.
  Framework::ObjectRef<Framework::SceneObject> m_LevelHintPanel;
  Framework::ObjectRef<Framework::Text> m_LevelHintText;
  // After a long stretch without a capture: a line pointing at reset and charge, and a flare on reset.
  Framework::ObjectRef<Framework::SceneObject> m_StuckPanel;
  Framework::ObjectRef<Framework::Text> m_StuckText;
  Framework::ObjectRef<HintAnimation> m_HintResetAnim;
  float m_StuckHintSeconds = 45;  // match time without any node changing owner
  // A level that cannot be built: the message in its place and the way on.
  Framework::ObjectRef<Framework::SceneObject> m_BrokenLevelPanel;
  Framework::ObjectRef<Framework::Button> m_BrokenLevelNextButton;
  // A save that failed, shown for m_SaveFailedSeconds of real time.
  Framework::ObjectRef<Framework::SceneObject> m_SaveFailedPanel;
  float m_SaveFailedSeconds = 4;
  // The "replay" mark, shown while a record is played instead of the player's game.
  Framework::ObjectRef<Framework::SceneObject> m_ReplayPanel;
  Framework::ObjectRef<Framework::Text> m_ReplayText;

  // Every match is recorded; a finished one is kept in the data folder's REPLAY_FOLDER, the newest
  // KEPT_REPLAYS of them.
  static constexpr int KEPT_REPLAYS = 5;
  static constexpr const char* REPLAY_FOLDER = "Replays";
  // The window shows this record instead of the player's game (korvane --replay), over and over;
  // set before the main scene loads. Progress, difficulty, counters and the events analytics and
  // the rating rule hear are left alone, and the caller makes the data folder read-only.
  static void SetReplay(std::shared_ptr<const MatchRecord> record) { s_Replay = std::move(record); }
  static bool ShowsReplay() { return s_Replay != nullptr; }

  ~MainGameScreen() override;
  void Initialize(Framework::IContext& context) override;
  void DeInitialize() override;

  // The button and slider operations.
  void Options();
  void TogglePlay() { SetPlayMode(!m_GameRunning); }
  void NextLevel();
  void PreviousLevel();
  void ResetLevel();
  void SkipLevel();
  // Past a level that cannot be built: the current one counts as skipped (free, it is not the
  // player's doing), a replayed one just leads to the next.
  void GoPastBrokenLevel();
  void SuperChargeNode();
  void ContinuePressed() { m_ContinueClicked = true; }
  void SpeedSliderChanged(float value);

  void LoadLevel();
  void SetPlayMode(bool gameRunning);
  void SetupSpeed();
  void SetupUI();
  // The profile's record of the level on the board, made (and filed) when there is none.
  LevelData& GetUserLevelData();
  void HandleDifficultyChange(bool playerWon);

  // State, for the screens around it, tests and tools.
  int Level() const { return m_Level; }
  bool GameRunning() const { return m_GameRunning; }
  float SpeedModifier() const { return m_SpeedModifier; }
  // True from a match's end until continue has been handled and the next level is on the board.
  bool InGameOverSequence() const { return m_GameOverRunning; }
  bool ContinueShown() const;
  // Match time since the last capture (or the start of the level).
  float SecondsWithoutCapture() const { return m_SecondsWithoutCapture; }
  bool StuckHintShown() const { return m_StuckHintShown; }
  // Why the level on the board could not be built (its message shows instead); empty when it was.
  const std::string& LevelError() const;
  bool LevelBroken() const { return !LevelError().empty(); }
  bool SaveFailedShown() const;
  const MatchRecorder& Recorder() const { return m_Recorder; }
  // The replay being shown; null in the player's game.
  const MatchReplayer* Replayer() const { return m_Replayer.get(); }

 protected:
  Framework::Task<> OnSetupBeforeShow() override { return Framework::Task<>::Completed(); }
  void OnShow(bool isOnTop) override;
  void Update() override;

 private:
  void OnGameOver(bool playerWon, Node* finalNode, Node* fromNode);
  void OnPlayerNodeChanged(Node* node, bool nodeWon);
  Framework::Task<> GameOverAnimation(bool playerWon, Node* finalNode, Node* fromNode);
  Framework::Task<> SkipLevelTask();
  Framework::Task<> SuperChargeNodeTask();
  void CheckUserSpeedSave();
  void PlayHint();
  // Writes the level's hint in the current language.
  void RefreshHint();
  void WatchCaptures();
  void ShowStuckHint();
  void OnCapture();
  void WatchSaves();
  void PlayAudioAction(const AudioActionSettingsId& action) { action.PlayOnMainController(); }
  void BindButtons();
  void UnbindButtons();
  void BeginRecord(std::uint32_t seed, bool charge);
  void KeepRecord();
  void LoadReplay();
  void UpdateReplay();
  void ShowReplayMark();
  LevelData& UserLevelData();
  LevelProgress Progress() const;
  bool Reached() const;
  int CurrentLevelID() const;

  IMatchLevelLoader* m_LevelLoader = nullptr;
  LevelPlayer* m_LevelPlayer = nullptr;
  IMatchPlayerController* m_PlayerController = nullptr;
  IMatchCameraController* m_CameraController = nullptr;
  User* m_User = nullptr;
  IBoostScreens* m_BoostScreens = nullptr;
  // The level of the record m_UserLevelData names: the profile's list grows and is re-sorted, so
  // the record is found again by its level instead of being held by address.
  int m_UserLevelDataID = -1;
  int m_Level = 0;
  bool m_ContinueClicked = false;
  float m_SpeedModifier = 1;
  float m_LastUserSpeedValue = 0;
  float m_LastDifficultyChangedTime = std::numeric_limits<float>::lowest();
  bool m_GameRunning = false;
  bool m_GameOverRunning = false;
  GraphEvent<bool, Node*, Node*>::Token m_GameOverToken = 0;
  GraphEvent<Node*, bool>::Token m_PlayerNodeChangedToken = 0;
  Framework::ObjectRef<Graph> m_WatchedGraph;
  int m_CaptureToken = 0;
  float m_SecondsWithoutCapture = 0;
  bool m_StuckHintShown = false;
  int m_SeenFailedSaves = 0;
  float m_SaveFailedLeft = 0;
  MatchRecorder m_Recorder;
  bool m_RecordKept = false;
  inline static std::shared_ptr<const MatchRecord> s_Replay;
  std::unique_ptr<MatchReplayer> m_Replayer;
  std::unique_ptr<AIDifficultySettings> m_ReplayDifficulty;
  double m_ReplaySteps = 0;  // steps owed to the viewer's clock
  long m_ReplayMarkSecond = -1;
};

}  // namespace Ostrel::Game
