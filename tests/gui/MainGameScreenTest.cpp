/*
 * Plays the main game screen through its match flow by pressing buttons by path, and checks the
 * controls shown, the levels loaded and the profile. Data() is the profile in memory and Stored()
 * the saved one, so comparing them tells whether a change was written. A test fills Data() before
 * Show, because the screen reads it while opening. The usual path is PlayButton, one frame to
 * start the match, EndMatch, RunUntilContinue, ContinueButton, and one more frame in which the
 * next level comes up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>

#include "MatchFlowFixture.h"
#include "gui/WrapText.h"
#include "platform/storage/Storage.h"
#include "platform/text/Localization.h"
#include "platform/text/Log.h"
#include "platform/ui/Slider.h"

namespace Ostrel::Game::Testing {
namespace {

using Framework::FrameLoop;
using Framework::Time;

// Adds helpers that turn the state of the screen into strings and lists that compare in one line,
// and that run the steps many tests share.
class MainGameScreenTest : public MatchFlowTest {
 protected:
  // The controls SetupUI decides on that are shown, in table order; a button that is shown but
  // not interactable carries a "-".
  std::string Layout() const {
    // The expected strings in the tests follow this order, so moving an entry changes what Layout
    // returns for the same screen.
    static const char* controls[] = {"Bottom/PausePanel",  "Top/RunPanel",        "Top/ResetButton",
                                     "Top/PreviousButton", "Top/LevelNoBox",      "Top/NextButton",
                                     "Bottom/SkipButton",  "Bottom/ChargeButton", "Top/OptionsButton",
                                     "Bottom/SpeedPanel"};
    std::string out;
    for (const char* path : controls) {
      if (!Shown(path)) continue;
      // Cuts the path after its first slash: "Top/ResetButton" becomes "ResetButton".
      std::string name = std::string(path).substr(std::string(path).find('/') + 1);
      // Panels have no Button component, so they never get the dash.
      auto* button = Find(path)->GetComponent<Framework::Button>();
      if (button && !button->Interactable) name += "-";
      out += (out.empty() ? "" : " ") + name;
    }
    return out;
  }
  std::string LevelText() const {
    return Find("Top/LevelNoBox/LevelNoText")->GetComponent<Framework::Text>()->GetText();
  }
  // Compares the whole entry, arguments included, against everything logged since the list was
  // last cleared.
  bool Logged(const std::string& call) const {
    return std::find(g_Calls.begin(), g_Calls.end(), call) != g_Calls.end();
  }
  // Play for one frame and pause again: the match has started.
  void StartAndPause() {
    // A failed ASSERT leaves only this helper; the test that called it carries on with its next
    // line.
    ASSERT_TRUE(Click("Bottom/PausePanel/PlayButton"));
    // The match starts in the frame and not in the click, so without this frame the pause would
    // come before any match had begun.
    FrameLoop::Frame(1.0f / 60);
    ASSERT_TRUE(Click("Top/RunPanel/PauseButton"));
  }
  void RunUntilContinue() {
    // The limit turns a result that never arrives into a failure instead of an endless loop.
    ASSERT_TRUE(Harness->RunUntil([this] { return Screen->ContinueShown(); }, 600));
  }
  // Keeps the order of the profile's list, so a test can tell an appended record from one sorted
  // into place.
  std::vector<int> RecordLevels() const {
    std::vector<int> ids;
    for (const LevelData& record : Data().LevelsData) ids.push_back(record.LevelID);
    return ids;
  }
  // The reference points into the profile's own list, so it should not be held while records may
  // be added.
  const LevelData& Record(int level) const {
    for (const LevelData& record : Data().LevelsData)
      if (record.LevelID == level) return record;
    // There is nothing to return a reference to; the exception makes the test fail at this point.
    throw std::logic_error("no record");
  }
};

TEST_F(MainGameScreenTest, AFreshProfileShowsOnlyPlayAndTheLevelNumber) {
  Show();
  EXPECT_EQ(Layout(), "PausePanel LevelNoBox");
  EXPECT_EQ(LevelText(), "0");
  EXPECT_EQ(Find("Bottom/SpeedPanel/SpeedText")->GetComponent<Framework::Text>()->GetText(), "100%");
  // Loaded gains an entry with each load, so this also shows that opening the screen loads the
  // level once.
  EXPECT_EQ(Levels->Loaded, std::vector<int>{0});
  EXPECT_TRUE(Logged("Input.Init(Level0)"));
  EXPECT_FALSE(Shown("ContinueButton"));
  EXPECT_FALSE(Shown("WinPanel"));
  EXPECT_FALSE(Shown("LosePanel"));

  StartAndPause();
  // A started match, even a paused one, offers reset where the level number was.
  EXPECT_EQ(Layout(), "PausePanel ResetButton");
}

TEST_F(MainGameScreenTest, AReachedProfileOffersReplaySkipChargeAndSpeed) {
  Data().CurrentLevelID = 2;
  // Level 1 already has its charge while levels 0 and 2 have no record, so ChargeButton should
  // vanish on level 1 alone.
  Data().LevelsData = {{.LevelID = 1, .SuperChargeStartNode = true}};
  Show();
  // Skip belongs to the current level, and NextButton appears only below it. Level 2 is the
  // current one here, so it offers skip but no next.
  EXPECT_EQ(Layout(),
            "PausePanel PreviousButton LevelNoBox SkipButton ChargeButton OptionsButton SpeedPanel");
  EXPECT_EQ(LevelText(), "2");

  ASSERT_TRUE(Click("Top/PreviousButton"));
  EXPECT_EQ(LevelText(), "1");
  EXPECT_EQ(
      Layout(),
      "PausePanel PreviousButton LevelNoBox NextButton OptionsButton SpeedPanel");  // level 1 is charged
  ASSERT_TRUE(Click("Top/PreviousButton"));
  EXPECT_EQ(Layout(),
            "PausePanel PreviousButton- LevelNoBox NextButton ChargeButton OptionsButton SpeedPanel");
  EXPECT_FALSE(Click("Top/PreviousButton"));  // level 0 has nothing before it
  ASSERT_TRUE(Click("Top/NextButton"));
  ASSERT_TRUE(Click("Top/NextButton"));
  // Each accepted press loads exactly one level; the refused press on level 0 leaves no entry.
  EXPECT_EQ(Levels->Loaded, (std::vector<int>{2, 1, 0, 1, 2}));
  EXPECT_EQ(Layout(),
            "PausePanel PreviousButton LevelNoBox SkipButton ChargeButton OptionsButton SpeedPanel");

  StartAndPause();
  EXPECT_EQ(Layout(),
            "PausePanel ResetButton PreviousButton SkipButton ChargeButton OptionsButton SpeedPanel");
  ASSERT_TRUE(Click("Bottom/PausePanel/PlayButton"));
  // While running, RunPanel takes the place of PausePanel and the other controls stay as they were
  // in the pause.
  EXPECT_EQ(Layout(), "RunPanel ResetButton PreviousButton SkipButton ChargeButton OptionsButton SpeedPanel");
}

TEST_F(MainGameScreenTest, PlayRunsTheMatchAtTheChosenSpeedAndPauseHoldsIt) {
  Data().CurrentLevelID = 1;
  Show();
  // The slider works in percent, so 150 becomes the factor 1.5 in the energy sum below.
  Find("Bottom/SpeedPanel/SpeedSlider")->GetComponent<Framework::Slider>()->SetValue(150);
  ASSERT_TRUE(Click("Bottom/PausePanel/PlayButton"));
  EXPECT_TRUE(Screen->GameRunning());
  EXPECT_TRUE(Logged("Camera.Running(1)"));
  EXPECT_TRUE(Logged("Camera.Zoom(1)"));
  // This frame only starts the match; the measurement begins with the next one, from an energy set
  // by hand.
  FrameLoop::Frame(0.01f);
  EXPECT_TRUE(Player->GameStarted);

  // Frame time × slider speed × the general game speed (2).
  Node* node = Levels->PlayerNode;
  node->Energy = 20;
  FrameLoop::Frame(0.01f);
  // A frame of 0.01 s becomes 0.01 × 1.5 × 2 = 0.03 s of match time.
  EXPECT_NEAR(node->Energy, 20 + node->EnergyPerSecond() * 0.01f * 1.5f * 2, 1e-4);

  float playTime = Data().TotalPlayTimeSeconds;
  ASSERT_TRUE(Click("Top/RunPanel/PauseButton"));
  EXPECT_FALSE(Screen->GameRunning());
  EXPECT_TRUE(Logged("Camera.Running(0)"));
  // Two frames of 0.25 s follow, the second with the time scale at zero. Neither may add energy,
  // yet both count as play time, which gives the 0.5 s checked at the end.
  float held = node->Energy;
  FrameLoop::Frame(0.25f);
  Time::SetTimeScale(0);
  FrameLoop::Frame(0.25f);
  Time::SetTimeScale(1);
  EXPECT_EQ(node->Energy, held);
  // Play time counts unscaled time, paused or not.
  EXPECT_NEAR(Data().TotalPlayTimeSeconds, playTime + 0.5f, 1e-4);
}

TEST_F(MainGameScreenTest, AWonMatchSlowsDownShowsTheResultAndContinuesToTheNextLevel) {
  // The camera blend is part of the wait after a match, so a known length makes the times below
  // exact.
  Camera.BlendTime = 0.5f;
  Show();
  ASSERT_TRUE(Click("Bottom/PausePanel/PlayButton"));
  FrameLoop::Frame(1.0f / 60);
  // Drops the calls from opening and starting, so the camera calls found below come from the end
  // of the match.
  g_Calls.clear();
  EndMatch(true);

  EXPECT_EQ(Time::TimeScale(), 0);
  EXPECT_TRUE(Logged("Camera.Detail(X0,P0)"));
  EXPECT_TRUE(Logged("Camera.Bloom"));
  EXPECT_EQ(Layout(), "");  // neither play, pause nor reset (it would crowd the result) on a finished match
  // The difficulty step is taken and saved as soon as the match ends, long before the player
  // presses continue.
  EXPECT_FLOAT_EQ(Record(0).Difficulty, 0.1f);
  EXPECT_FLOAT_EQ(Stored().AICurrentDifficultyDelta, 0.1f);

  RunSeconds(0.85);  // the blend (0.5 s) and 0.4 s, in real time
  EXPECT_EQ(Time::TimeScale(), 0);
  // 0.95 s have passed, just beyond 0.5 + 0.4, so the standstill has turned into slow motion.
  RunSeconds(0.1);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.3f);
  // Brings the total to 2.85 s. The result is due 2 s after the slow motion began, at 2.9 s, and
  // the next 0.15 s carry the clock past it.
  RunSeconds(1.9);
  EXPECT_FALSE(Screen->ContinueShown());
  // Progress waits for the result: until then the won level is still the current one.
  EXPECT_EQ(Data().CurrentLevelID, 0);
  RunSeconds(0.15);
  EXPECT_TRUE(Screen->ContinueShown());
  EXPECT_TRUE(Shown("WinPanel"));
  EXPECT_FALSE(Shown("LosePanel"));
  EXPECT_TRUE(Logged("Camera.Detail(-,-)"));
  EXPECT_EQ(Data().CurrentLevelID, 1);
  EXPECT_EQ(Data().FreeSkipCount, 1);
  EXPECT_EQ(Stored().CurrentLevelID, 1);

  // The finished match refuses play and pause while the result waits.
  EXPECT_FALSE(Click("Top/RunPanel/PauseButton"));
  Screen->TogglePlay();
  // The toggle was ignored: the finished match still counts as running and is not paused.
  EXPECT_TRUE(Screen->GameRunning());
  RunSeconds(1);
  // Waiting alone does not report the level as finished; that comes with the continue button.
  EXPECT_TRUE(LevelsFinished.empty());
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.3f);

  ASSERT_TRUE(Click("ContinueButton"));
  FrameLoop::Frame(1.0f / 60);
  // Continue has to undo the slow motion, or the next level would run at 0.3 of its speed.
  EXPECT_EQ(Time::TimeScale(), 1);
  EXPECT_EQ(LevelsFinished, (std::vector<std::pair<int, bool>>{{0, true}}));
  EXPECT_EQ(Levels->Loaded, (std::vector<int>{0, 1}));
  EXPECT_EQ(LevelText(), "1");
  EXPECT_FALSE(Screen->GameRunning());
  EXPECT_FALSE(Screen->ContinueShown());
  EXPECT_FALSE(Shown("WinPanel"));
  EXPECT_EQ(Layout(),
            "PausePanel PreviousButton LevelNoBox SkipButton ChargeButton OptionsButton SpeedPanel");
  // The hint on the charge button is for a lost match, so a win must not play it.
  EXPECT_EQ(Find("Bottom/ChargeButton")->GetComponent<HintAnimation>()->PlayCount(), 0);
  EXPECT_TRUE(Failures.empty());
}

TEST_F(MainGameScreenTest, ALostMatchKeepsTheLevelAndPointsAtTheChargeButton) {
  Data().CurrentLevelID = 2;
  // Level 2 has no record yet, and as the current level it takes over this value when the screen
  // opens.
  Data().AICurrentDifficultyDelta = 0.05f;
  Show();
  ASSERT_TRUE(Click("Bottom/PausePanel/PlayButton"));
  FrameLoop::Frame(1.0f / 60);
  EndMatch(false);
  EXPECT_TRUE(Logged("Camera.Aberration"));
  RunUntilContinue();
  EXPECT_TRUE(Shown("LosePanel"));
  EXPECT_FALSE(Shown("WinPanel"));
  EXPECT_EQ(Data().CurrentLevelID, 2);
  EXPECT_EQ(Data().FreeSkipCount, 0);
  EXPECT_FLOAT_EQ(Data().AICurrentDifficultyDelta, 0);  // 0.05 − 0.1, held at the entry's floor

  ASSERT_TRUE(Click("ContinueButton"));
  FrameLoop::Frame(1.0f / 60);
  EXPECT_EQ(LevelsFinished, (std::vector<std::pair<int, bool>>{{2, false}}));
  // The same level is loaded a second time, where a win would have moved on.
  EXPECT_EQ(Levels->Loaded, (std::vector<int>{2, 2}));
  // The hint plays once, on the reloaded board.
  EXPECT_EQ(Find("Bottom/ChargeButton")->GetComponent<HintAnimation>()->PlayCount(), 1);
}

TEST_F(MainGameScreenTest, WinningAnEarlierLevelChangesOnlyItsRecordAndMovesOn) {
  Data().CurrentLevelID = 3;
  Data().AICurrentDifficultyDelta = 0.2f;
  // The two levels start with different values, so a change written to the wrong record would
  // show.
  Data().LevelsData = {{.LevelID = 1, .Difficulty = 0.25f}, {.LevelID = 3, .Difficulty = 0.2f}};
  Show();
  // Going back from 3 to 1 passes through level 2, which files a record for it on the way.
  ASSERT_TRUE(Click("Top/PreviousButton"));
  ASSERT_TRUE(Click("Top/PreviousButton"));
  ASSERT_EQ(LevelText(), "1");
  ASSERT_TRUE(Click("Bottom/PausePanel/PlayButton"));
  FrameLoop::Frame(1.0f / 60);
  EndMatch(true);
  RunUntilContinue();
  EXPECT_EQ(Data().CurrentLevelID, 3);
  EXPECT_FLOAT_EQ(Record(1).Difficulty, 0.3f);  // 0.35 held at the ceiling
  EXPECT_FLOAT_EQ(Record(3).Difficulty, 0.2f);
  // The profile's own difficulty belongs to the current level, so replaying an earlier one leaves
  // it alone.
  EXPECT_FLOAT_EQ(Data().AICurrentDifficultyDelta, 0.2f);

  ASSERT_TRUE(Click("ContinueButton"));
  FrameLoop::Frame(1.0f / 60);
  EXPECT_EQ(LevelsFinished, (std::vector<std::pair<int, bool>>{{1, true}}));
  // The game goes on to the level after the one just won, not back to the current level 3.
  EXPECT_EQ(LevelText(), "2");
  EXPECT_EQ(RecordLevels(), (std::vector<int>{1, 2, 3}));
  // A record made for a level below the current one starts at zero and does not take the profile's
  // 0.2.
  EXPECT_EQ(Record(2).Difficulty, 0);
}

TEST_F(MainGameScreenTest, WinningTheLastIntLevelStaysOnIt) {
  // There is no next number here: adding one would overflow a signed int, so the win has to keep
  // the level and load it again.
  Data().CurrentLevelID = std::numeric_limits<int>::max();
  Show();
  ASSERT_TRUE(Click("Bottom/PausePanel/PlayButton"));
  FrameLoop::Frame(1.0f / 60);
  EndMatch(true);
  RunUntilContinue();
  EXPECT_EQ(Stored().CurrentLevelID, std::numeric_limits<int>::max());
  ASSERT_TRUE(Click("ContinueButton"));
  FrameLoop::Frame(1.0f / 60);
  EXPECT_EQ(LevelText(), std::to_string(std::numeric_limits<int>::max()));
}

// The difficulty change after a match saves from inside the frame; a disk that refuses the write
// is logged, the match flow goes on, the stored profile stays, and a later save succeeds.
TEST_F(MainGameScreenTest, ASaveThatFailsAfterAMatchIsLoggedAndTheGameGoesOn) {
  Show();
  // A first good save provides the file whose content must survive the failed one.
  ASSERT_TRUE(Profile->Save());
  const std::filesystem::path storage = Folder.Path() / "LocalStorage";
  const std::string before = ReadFile(storage / "SandboxUserDataModules.dat");
  // A folder where the previous copy goes makes keeping that copy fail.
  const std::filesystem::path blocked = storage / "SandboxUserDataModules.previous.dat";
  // The inner folder keeps the blocking folder from being empty, so it cannot simply be removed to
  // make room.
  std::filesystem::create_directories(blocked / "in-the-way");
  ASSERT_TRUE(Click("Bottom/PausePanel/PlayButton"));
  FrameLoop::Frame(1.0f / 60);
  {
    // The block limits the recording to the end of the match and its result, where the failing
    // saves happen.
    Framework::RecordingLogSink log;
    EndMatch(true);
    RunUntilContinue();
    // More than one save may be tried between the end and the result, so the number of errors is
    // not fixed.
    ASSERT_GE(log.Count(Framework::LogLevel::Error), 1);
    EXPECT_NE(log.Lines()[0].text.find("could not be saved"), std::string::npos) << log.Lines()[0].text;
  }
  EXPECT_EQ(ReadFile(storage / "SandboxUserDataModules.dat"), before);
  // The player is told on screen, for a few seconds of real time (the match's end stops its clock).
  EXPECT_TRUE(Screen->SaveFailedShown());
  EXPECT_EQ(Find("Top/SaveFailedPanel/SaveFailedText")->GetComponent<Framework::Text>()->GetText(),
            "Your progress could not be saved.");
  // The failed write must not hold up progress in memory: the next level still opens.
  ASSERT_TRUE(Click("ContinueButton"));
  FrameLoop::Frame(1.0f / 60);
  EXPECT_EQ(LevelText(), "1");
  EXPECT_TRUE(Failures.empty());
  RunSeconds(4.1);
  EXPECT_FALSE(Screen->SaveFailedShown());

  std::filesystem::remove_all(blocked);
  // Changes that could not be written stay pending, so the next ChangeSave has something to write
  // once the folder is gone.
  EXPECT_GT(Profile->PendingChanges(), 0);
  Profile->ChangeSave();
  EXPECT_EQ(Stored().CurrentLevelID, 1);
}

TEST_F(MainGameScreenTest, NewRecordsStartFromTheCurrentDifficultyOrZero) {
  Data().CurrentLevelID = 3;
  Data().AICurrentDifficultyDelta = 0.25f;
  // Level 3 is the current one and has no record, while 5 lies above it; this lets the order of
  // the list show how a record was added.
  Data().LevelsData = {{.LevelID = 1}, {.LevelID = 5}};
  Show();
  EXPECT_EQ(RecordLevels(), (std::vector<int>{1, 5, 3}));  // the current level's record is appended
  EXPECT_FLOAT_EQ(Record(3).Difficulty, 0.25f);
  ASSERT_TRUE(Click("Top/PreviousButton"));
  // Filing level 2 leaves the list in order of level, and the 3 appended earlier now stands before
  // 5.
  EXPECT_EQ(RecordLevels(), (std::vector<int>{1, 2, 3, 5}));
  EXPECT_EQ(Record(2).Difficulty, 0);
  ASSERT_TRUE(Click("Top/NextButton"));
  // Coming back to a level finds its record and adds no second one.
  EXPECT_EQ(RecordLevels(), (std::vector<int>{1, 2, 3, 5}));
  EXPECT_TRUE(Stored().LevelsData.empty());  // filing a record does not save
}

// One row of the table: the difficulty before and after a single result. The expected value must
// appear in the level's record, in the profile and in the stored profile alike.
struct DifficultyCase {
  int level;
  float before;
  bool won;
  float after;
};

// GoogleTest finds this by argument type and uses it to describe a failing row; without it the
// struct would be printed as raw bytes.
void PrintTo(const DifficultyCase& c, std::ostream* out) {
  *out << "level " << c.level << (c.won ? " won from " : " lost from ") << c.before;
}

class MainGameScreenDifficultyTest : public MainGameScreenTest,
                                     public ::testing::WithParamInterface<DifficultyCase> {};

// A level uses the entry with the highest start that does not exceed it. Level 9 falls under entry
// 0, where 0.25 + 0.1 is held at 0.3. Level 29 still falls under entry 10, where 0.15 − 0.1 is
// raised to 0.1. Level 30 has its own entry: 0.5 + 0.08 = 0.58, while 0.35 − 0.08 = 0.27 is raised
// to 0.3.
TEST_P(MainGameScreenDifficultyTest, TheLevelsEntryDecidesStepAndBounds) {
  const DifficultyCase& c = GetParam();
  Data().CurrentLevelID = c.level;
  Data().AICurrentDifficultyDelta = c.before;
  Show();
  // Called directly, without playing a match, so nothing but the difficulty step can change the
  // values.
  Screen->HandleDifficultyChange(c.won);
  EXPECT_FLOAT_EQ(Record(c.level).Difficulty, c.after);
  EXPECT_FLOAT_EQ(Data().AICurrentDifficultyDelta, c.after);
  EXPECT_FLOAT_EQ(Stored().AICurrentDifficultyDelta, c.after);
}

// Entries from levels 0 (step 0.1 in [0, 0.3]), 10 (0.1 in [0.1, 0.6]) and 30 (0.08 in [0.3, 1]).
INSTANTIATE_TEST_SUITE_P(
    Entries, MainGameScreenDifficultyTest,
    ::testing::Values(DifficultyCase{9, 0.25f, true, 0.3f}, DifficultyCase{9, 0.1f, false, 0},
                      DifficultyCase{10, 0.25f, true, 0.35f}, DifficultyCase{29, 0.15f, false, 0.1f},
                      DifficultyCase{30, 0.5f, true, 0.58f}, DifficultyCase{30, 0.35f, false, 0.3f}));

TEST_F(MainGameScreenTest, AnEmptyDifficultyListFailsBeforeChangingAnything) {
  // The file has to be written before the forced reload in the next line, which reads it.
  Settings.Write("Settings/AIDifficultySettings", R"({"DifficultyLevels": []})");
  ASSERT_NE(Framework::SettingsManagerBase::LoadSetting(0, true), nullptr);
  ApplyMatchSettings(nullptr, Player);  // the reloaded store's record
  Data().AICurrentDifficultyDelta = 0.2f;
  Show();
  EXPECT_THROW(Screen->HandleDifficultyChange(true), std::out_of_range);
  // The record got 0.2 when the screen opened and must still hold it. The stored value is still 0,
  // since the exception came before any save.
  EXPECT_FLOAT_EQ(Record(0).Difficulty, 0.2f);
  EXPECT_FLOAT_EQ(Stored().AICurrentDifficultyDelta, 0);
}

TEST_F(MainGameScreenTest, AResetCountsAsALossOnlyMoreThanTwentySecondsAfterTheLastChange) {
  Data().CurrentLevelID = 1;
  Data().AICurrentDifficultyDelta = 0.2f;
  Show();
  auto* hint = Find("Bottom/ChargeButton")->GetComponent<HintAnimation>();
  StartAndPause();
  ASSERT_TRUE(Click("Top/ResetButton"));  // the first reset after start always counts
  // Level 1 uses the step of 0.1, so the reset takes 0.2 down to 0.1, as a loss would.
  EXPECT_FLOAT_EQ(Data().AICurrentDifficultyDelta, 0.1f);
  EXPECT_EQ(hint->PlayCount(), 1);
  EXPECT_EQ(Resets, 1);
  EXPECT_EQ(Levels->Loaded, (std::vector<int>{1, 1}));
  EXPECT_FALSE(Player->GameStarted);
  // Taken right after the counted reset, because the twenty seconds run from the last change of
  // difficulty.
  double changed = Time::UnscaledTime();

  StartAndPause();
  while (Time::UnscaledTime() < changed + 19.5) FrameLoop::Frame(0.5f);
  ASSERT_TRUE(Click("Top/ResetButton"));
  // This reset comes too early to count: the level reloads and the reset is reported, but neither
  // the difficulty nor the hint moves.
  EXPECT_FLOAT_EQ(Data().AICurrentDifficultyDelta, 0.1f);
  EXPECT_EQ(hint->PlayCount(), 1);
  EXPECT_EQ(Resets, 2);

  // The waiting goes on from the same moment as before, so the reset that did not count must not
  // have started the twenty seconds anew.
  StartAndPause();
  while (Time::UnscaledTime() < changed + 20.5) FrameLoop::Frame(0.5f);
  ASSERT_TRUE(Click("Top/ResetButton"));
  EXPECT_FLOAT_EQ(Data().AICurrentDifficultyDelta, 0);
  EXPECT_EQ(hint->PlayCount(), 2);
  EXPECT_EQ(Resets, 3);
  // One load from opening the screen and one for each of the three resets.
  EXPECT_EQ(Levels->Loaded.size(), 4u);
}

TEST_F(MainGameScreenTest, ASpeedChangeIsSavedOnTheNextPlayOnly) {
  Data().CurrentLevelID = 1;
  Show();
  auto* slider = Find("Bottom/SpeedPanel/SpeedSlider")->GetComponent<Framework::Slider>();
  EXPECT_EQ(slider->MinValue(), 100);
  EXPECT_EQ(slider->MaxValue(), 300);
  slider->SetValue(250);
  EXPECT_EQ(Find("Bottom/SpeedPanel/SpeedText")->GetComponent<Framework::Text>()->GetText(), "250%");
  // The slider changes the profile in memory at once, while the stored speed stays at 100 until
  // the next play.
  EXPECT_EQ(Data().PlaySpeedPercent, 250);
  EXPECT_FLOAT_EQ(Screen->SpeedModifier(), 2.5f);
  EXPECT_EQ(Stored().PlaySpeedPercent, 100);

  ASSERT_TRUE(Click("Bottom/PausePanel/PlayButton"));
  EXPECT_EQ(Stored().PlaySpeedPercent, 250);

  // Playing again at the saved speed writes nothing.
  ASSERT_TRUE(Click("Top/RunPanel/PauseButton"));
  // A marker set in memory only. Any save would carry it into the stored profile, so its absence
  // there proves that the second play wrote nothing.
  Data().SessionCounter = 77;
  ASSERT_TRUE(Click("Bottom/PausePanel/PlayButton"));
  EXPECT_NE(Stored().SessionCounter, 77);
}

// The slider's range is set when the screen opens; a stored speed at either end or between them is
// shown as it is and stays in the profile.
class StoredSpeedTest : public MainGameScreenTest, public ::testing::WithParamInterface<int> {};

TEST_P(StoredSpeedTest, IsShownAndKeptWhenTheScreenOpens) {
  const int stored = GetParam();
  Data().CurrentLevelID = 1;
  Data().PlaySpeedPercent = stored;
  Show();
  auto* slider = Find("Bottom/SpeedPanel/SpeedSlider")->GetComponent<Framework::Slider>();
  // If setting the slider's range clamped or replaced the stored speed, it would show here, in the
  // label or in the profile value below.
  EXPECT_EQ(slider->Value(), float(stored));
  EXPECT_EQ(Find("Bottom/SpeedPanel/SpeedText")->GetComponent<Framework::Text>()->GetText(),
            std::to_string(stored) + "%");
  EXPECT_EQ(Data().PlaySpeedPercent, stored);
  EXPECT_FLOAT_EQ(Screen->SpeedModifier(), float(stored) / 100);
}

INSTANTIATE_TEST_SUITE_P(MainGameScreen, StoredSpeedTest, ::testing::Values(100, 175, 300));

TEST_F(MainGameScreenTest, AScreenDestroyedWhileShownIsNoLongerToldOfANewLanguage) {
  // Puts the game's language files into the asset folder the tests read from; they are only seen
  // after the reload that follows.
  std::filesystem::copy(std::filesystem::path(KORVANE_SOURCE_DIR) / "assets/Localization",
                        Framework::AssetDatabase::Root() / "Localization");
  Framework::Localization::Reload();
  Show();
  Framework::SceneObject::Destroy(&Screen->GetSceneObject());
  // The fixture's pointer would dangle after the destruction, so it is cleared before anything
  // else can use it.
  Screen = nullptr;
  Harness->RunFrames(1);
  // Under the address sanitizer a listener left behind is a use after free here.
  EXPECT_TRUE(Framework::Localization::SetCurrentLanguage("de"));
  EXPECT_TRUE(Framework::Localization::SetCurrentLanguage("en"));
}

TEST_F(MainGameScreenTest, SuperChargingChargesTheBoardAndReloadsAStartedMatchFirst) {
  Data().CurrentLevelID = 2;
  Show();
  ASSERT_TRUE(Click("Bottom/ChargeButton"));  // declined
  // The dialog answers over several frames, so the result is checked only after a few have run.
  Harness->RunFrames(5);
  EXPECT_EQ(Levels->Charges, 0);
  EXPECT_FALSE(Record(2).SuperChargeStartNode);

  // From here on the dialog's offer is accepted.
  Boosts.TakeCharge = true;
  ASSERT_TRUE(Click("Bottom/ChargeButton"));
  Harness->RunFrames(5);
  EXPECT_EQ(Levels->Loaded, std::vector<int>{2});  // not started: charged where it stands
  EXPECT_EQ(Levels->Charges, 1);
  EXPECT_TRUE(Record(2).SuperChargeStartNode);
  EXPECT_FALSE(Shown("Bottom/ChargeButton"));
  // The accepted charge is saved right away, without waiting for a play or the end of a match.
  ASSERT_EQ(Stored().LevelsData.size(), 1u);
  EXPECT_TRUE(Stored().LevelsData[0].SuperChargeStartNode);

  ASSERT_TRUE(Click("Top/PreviousButton"));
  // The match must have begun for the next charge to take the other path: load level 1 again, then
  // charge it.
  StartAndPause();
  ASSERT_TRUE(Click("Bottom/ChargeButton"));
  Harness->RunFrames(5);
  EXPECT_EQ(Levels->Loaded, (std::vector<int>{2, 1, 1}));
  EXPECT_EQ(Levels->Charges, 2);
  EXPECT_FALSE(Player->GameStarted);

  // Later loads of a charged level charge its start node as the graph starts.
  ASSERT_TRUE(Click("Top/NextButton"));
  // Level 2 was charged first and level 1 after it; each starts with 40 when it is loaded again.
  EXPECT_EQ(Levels->PlayerNode->Energy, 40);
  ASSERT_TRUE(Click("Top/PreviousButton"));
  EXPECT_EQ(Levels->PlayerNode->Energy, 40);
}

TEST_F(MainGameScreenTest, ASkipMovesToTheNewCurrentLevelOnlyWhenGranted) {
  Data().CurrentLevelID = 2;
  Show();
  ASSERT_TRUE(Click("Bottom/SkipButton"));
  Harness->RunFrames(5);
  EXPECT_EQ(LevelText(), "2");
  // A skip that was not granted does not even reload the level.
  EXPECT_EQ(Levels->Loaded, std::vector<int>{2});

  Boosts.GrantSkip = true;
  ASSERT_TRUE(Click("Bottom/SkipButton"));
  Harness->RunFrames(5);
  EXPECT_EQ(LevelText(), "3");
  EXPECT_EQ(Levels->Loaded, (std::vector<int>{2, 3}));
  // The dialog opened on both presses, whatever its answer.
  EXPECT_EQ(Boosts.Shown, 2);
}

// A level that cannot be built shows its message instead of an empty board with nothing to press,
// and the player goes on: past it (the current level counts as skipped, one level, as a skip
// would) or back to one that loads.
struct BrokenLevelCase {
  // Names the row in a failure message.
  const char* what;
  int current;              // CurrentLevelID at the start
  std::vector<int> broken;  // levels that cannot be built
  // Button paths in the order they are pressed, with one frame after each.
  std::vector<const char*> presses;
  int level;         // the level on the board at the end
  int currentAfter;  // CurrentLevelID at the end, in memory and stored
};

void PrintTo(const BrokenLevelCase& c, std::ostream* out) {
  *out << c.what;
}

class BrokenLevelTest : public MainGameScreenTest, public ::testing::WithParamInterface<BrokenLevelCase> {};

// Leaves a broken level forwards; the button sits on the message panel itself.
constexpr const char* PAST = "BrokenLevelPanel/NextLevelButton";
constexpr const char* BACK = "Top/PreviousButton";

TEST_P(BrokenLevelTest, SaysSoAndThePlayerGoesOnPastItOrBack) {
  const BrokenLevelCase& c = GetParam();
  Data().CurrentLevelID = c.current;
  // A stored profile has to exist from the start, since rows that only go back may never save, yet
  // the stored level is compared in all of them.
  ASSERT_TRUE(Profile->Save());
  for (int level : c.broken) Levels->Broken[level] = "Levels/Broken.json: not found";
  Show();
  for (const char* press : c.presses) {
    // Read before the click, because the panel and the play button must match the level now on the
    // board, and the press may load another.
    bool broken = Screen->LevelBroken();
    EXPECT_EQ(Shown("BrokenLevelPanel"), broken);
    EXPECT_EQ(Shown("Bottom/PausePanel"), !broken) << "play is offered only for a level that loads";
    ASSERT_TRUE(Click(press)) << press;
    FrameLoop::Frame(1.0f / 60);
  }
  EXPECT_EQ(LevelText(), std::to_string(c.level));
  EXPECT_FALSE(Screen->LevelBroken());
  EXPECT_FALSE(Shown("BrokenLevelPanel"));
  EXPECT_TRUE(Shown("Bottom/PausePanel"));
  // Passing a broken current level moves this number on by one; passing a replayed one below it
  // leaves the number alone.
  EXPECT_EQ(Data().CurrentLevelID, c.currentAfter);
  EXPECT_EQ(Stored().CurrentLevelID, c.currentAfter);
  EXPECT_TRUE(Failures.empty());
}

// In the replay row two presses lead from 3 back to the broken level 1, and going past it opens 2
// while 3 stays current. In the last row no level follows, so the first press stays on the broken
// level and only going back leads to one that loads.
INSTANTIATE_TEST_SUITE_P(MainGameScreen, BrokenLevelTest,
                         ::testing::Values(BrokenLevelCase{"the first level, on", 0, {0}, {PAST}, 1, 1},
                                           BrokenLevelCase{"two in a row, on", 0, {0, 1}, {PAST, PAST}, 2, 2},
                                           BrokenLevelCase{"a later level, back", 3, {3}, {BACK}, 2, 3},
                                           BrokenLevelCase{
                                               "a replayed level, on", 3, {1}, {BACK, BACK, PAST}, 2, 3},
                                           BrokenLevelCase{"the last int level, back",
                                                           std::numeric_limits<int>::max(),
                                                           {std::numeric_limits<int>::max()},
                                                           {PAST, BACK},
                                                           std::numeric_limits<int>::max() - 1,
                                                           std::numeric_limits<int>::max()}));

TEST_F(MainGameScreenTest, TheLevelsHintShowsBeforePlayOnly) {
  const std::string hint = "Plan your first move now: orders given before PLAY start at once.";
  // Only level 0 has a hint, so moving on to level 1 at the end must leave the panel hidden.
  Levels->Hints = {{0, hint}};
  Show();
  ASSERT_TRUE(Shown("LevelHintPanel"));
  std::string text = Find("LevelHintPanel/LevelHintText")->GetComponent<Framework::Text>()->GetText();
  // The label holds the wrapped text, so the expected string goes through the same function with
  // the same width of 34.
  EXPECT_EQ(text, WrapWords(hint, 34));
  EXPECT_NE(text.find('\n'), std::string::npos) << "a long hint is broken into lines";

  ASSERT_TRUE(Click("Bottom/PausePanel/PlayButton"));
  EXPECT_FALSE(Shown("LevelHintPanel")) << "PLAY hides it at once";
  FrameLoop::Frame(1.0f / 60);
  ASSERT_TRUE(Click("Top/RunPanel/PauseButton"));
  EXPECT_FALSE(Shown("LevelHintPanel")) << "a paused match has started";

  ASSERT_TRUE(Click("Top/ResetButton"));
  EXPECT_TRUE(Shown("LevelHintPanel")) << "the reset level shows it again";
  EndMatch(true);
  RunUntilContinue();
  ASSERT_TRUE(Click("ContinueButton"));
  FrameLoop::Frame(1.0f / 60);
  EXPECT_EQ(Levels->Loaded.back(), 1);
  EXPECT_FALSE(Shown("LevelHintPanel")) << "a level without a hint shows no panel";
}

TEST_F(MainGameScreenTest, AStillMatchPointsAtResetAndChargeAndResetMakesWayForTheResult) {
  Data().CurrentLevelID = 1;
  // With a third node on the board a single capture does not decide the match, which the test
  // needs in order to restart the count.
  Levels->WithNeutral = true;
  Show();
  auto* charge = Find("Bottom/ChargeButton")->GetComponent<HintAnimation>();
  auto* reset = Find("Top/ResetHintGlow")->GetComponent<HintAnimation>();
  // Both hints are used through their pointers below, so a wrong path should stop the test here.
  ASSERT_TRUE(charge && reset);
  ASSERT_TRUE(Click("Bottom/PausePanel/PlayButton"));

  // Match time runs at twice real time here (the general game speed).
  RunSeconds(20);  // 40 s of match time
  EXPECT_FALSE(Screen->StuckHintShown());
  EXPECT_EQ(charge->PlayCount(), 0);
  DeliverCapture(Levels->PlayerNode, Levels->NeutralNode);
  ASSERT_FALSE(Player->Finished);
  EXPECT_LT(Screen->SecondsWithoutCapture(), 0.1f) << "a capture starts the count again";
  // Had the capture not restarted the count, it would stand at about 82 s by now, far past the
  // limit.
  RunSeconds(21);  // 42 s since the capture
  EXPECT_FALSE(Screen->StuckHintShown());
  EXPECT_FALSE(Shown("Top/StuckPanel"));
  EXPECT_EQ(charge->PlayCount(), 0);
  EXPECT_EQ(reset->PlayCount(), 0);

  // Two more real seconds add 4 s of match time, which takes the count from 42 to 46.
  RunSeconds(2);  // past 45 s
  EXPECT_TRUE(Screen->StuckHintShown());
  EXPECT_TRUE(Shown("Top/StuckPanel"));
  EXPECT_EQ(Find("Top/StuckPanel/StuckText")->GetComponent<Framework::Text>()->GetText(),
            "Stuck? Reset or charge your start node.");
  // The hints play once when the limit is passed and do not start again in each later frame.
  EXPECT_EQ(charge->PlayCount(), 1);
  EXPECT_EQ(reset->PlayCount(), 1);
  EXPECT_TRUE(Shown("Top/ResetButton"));

  EndMatch(true);
  RunUntilContinue();
  EXPECT_TRUE(Shown("WinPanel"));
  EXPECT_FALSE(Shown("Top/ResetButton")) << "reset never sits over the result";
  EXPECT_FALSE(Shown("Top/StuckPanel"));
}

TEST_F(MainGameScreenTest, WithoutCameraOrDialogsTheFlowStillRuns) {
  Data().CurrentLevelID = 1;
  // Opens the screen with neither a camera nor dialogs, so the steps that would use them have to
  // be passed over.
  Show(false, false);
  ASSERT_TRUE(Click("Bottom/SkipButton"));
  ASSERT_TRUE(Click("Bottom/ChargeButton"));
  Harness->RunFrames(3);
  // Both buttons accept the click, but with nobody to grant a skip or a charge the board stays as
  // it is.
  EXPECT_EQ(Levels->Loaded, std::vector<int>{1});
  EXPECT_EQ(Levels->Charges, 0);

  ASSERT_TRUE(Click("Bottom/PausePanel/PlayButton"));
  FrameLoop::Frame(1.0f / 60);
  EndMatch(true);
  RunSeconds(2.35);  // no blend: 0.4 s and 2 s
  EXPECT_FALSE(Screen->ContinueShown());
  // The total is now 2.45 s, just past the 2.4 s wait; the check before it stood at 2.35 s.
  RunSeconds(0.1);
  EXPECT_TRUE(Screen->ContinueShown());
  ASSERT_TRUE(Click("ContinueButton"));
  FrameLoop::Frame(1.0f / 60);
  EXPECT_EQ(LevelText(), "2");
  EXPECT_TRUE(Failures.empty());
}

// Every finished match is kept in the data folder, the newest few only, named oldest first.
TEST_F(MainGameScreenTest, FinishedMatchesAreKeptTheNewestFiveOnly) {
  Show();
  // Two matches more than are kept, so the two oldest have to be dropped.
  for (int match = 0; match < MainGameScreen::KEPT_REPLAYS + 2; ++match) {
    ASSERT_TRUE(Click("Bottom/PausePanel/PlayButton"));
    FrameLoop::Frame(1.0f / 60);
    // A loss keeps level 0 on the board, so all the records are of the same level.
    EndMatch(false);
    FrameLoop::Frame(1.0f / 60);  // the step after the capture ends the record
    ASSERT_TRUE(Screen->Recorder().Ended());
    RunUntilContinue();
    ASSERT_TRUE(Click("ContinueButton"));
    FrameLoop::Frame(1.0f / 60);
  }
  std::vector<std::string> kept = Framework::Storage::ListFolder(MainGameScreen::REPLAY_FOLDER);
  ASSERT_EQ(kept.size(), std::size_t(MainGameScreen::KEPT_REPLAYS));
  // The names sort oldest first, so the last one in the list belongs to the match just played.
  MatchRecord newest = MatchRecord::Decode(
      *Framework::Storage::ReadText(std::string(MainGameScreen::REPLAY_FOLDER) + "/" + kept.back()),
      kept.back());
  EXPECT_EQ(newest.LevelNumber, 0);
  MatchEventReader events(newest.Events);
  MatchEvent event, last;
  while (events.Next(event)) last = event;
  EXPECT_EQ(last.Kind, MatchEventKind::End);
  // The match was lost, so the end event has to name the opponent as the winner.
  EXPECT_EQ(MatchOutcome(last.Value), MatchOutcome::OpponentWon);
}

// A replay runs as many recorded steps per second as the viewer's speed asks (60 at 100%), each of
// the recorded size, and leaves the profile, the difficulty and the events others hear alone.
TEST_F(MainGameScreenTest, AReplayRunsAtTheViewersSpeedWithTheRecordedStepsAndWritesNothing) {
  Data().CurrentLevelID = 1;
  Show();
  ASSERT_TRUE(Click("Bottom/PausePanel/PlayButton"));
  // 200 frames are about 3.3 s, which at the game speed of 2 makes some 6.7 s of recorded match.
  for (int i = 0; i < 200; ++i) FrameLoop::Frame(1.0f / 60);
  // The test keeps a record of its own, as loading a level below goes on using the screen's
  // recorder.
  auto record = std::make_shared<MatchRecord>(Screen->Recorder().Record());
  const double recordedSeconds = Screen->Recorder().MatchSeconds();
  // The replay is set through a static call and would outlast the test. The destructor clears it
  // even when a failed ASSERT leaves the test early.
  struct Forget {
    ~Forget() { MainGameScreen::SetReplay(nullptr); }
  } forget;
  MainGameScreen::SetReplay(record);
  // Taken after the recorded match, so that any later difference must come from the replay.
  CommonUserData before = Stored();
  float playTime = Data().TotalPlayTimeSeconds;

  // Loading the level picks up the replay, which then runs without a press on play.
  Screen->LoadLevel();
  ASSERT_NE(Screen->Replayer(), nullptr);
  EXPECT_TRUE(Screen->GameRunning());
  EXPECT_TRUE(Shown("Bottom/ReplayPanel"));
  for (int i = 0; i < 30; ++i) FrameLoop::Frame(1.0f / 60);
  EXPECT_EQ(Screen->Replayer()->Frame(), 30);
  Find("Bottom/SpeedPanel/SpeedSlider")->GetComponent<Framework::Slider>()->SetValue(300);
  for (int i = 0; i < 30; ++i) FrameLoop::Frame(1.0f / 60);
  // At 300 % a frame runs three recorded steps, so 30 frames add 90 to the first 30.
  EXPECT_EQ(Screen->Replayer()->Frame(), 120);
  // The recorded steps were 1/60 × 100% × the general game speed (2).
  EXPECT_NEAR(Screen->Replayer()->MatchSeconds(), 120 * 2.0 / 60, 1e-4);
  while (!Screen->Replayer()->Done()) FrameLoop::Frame(1.0f / 60);
  // Replayed to its end, the untouched record must agree with all its checks and last as long as
  // the recorded match.
  EXPECT_FALSE(Screen->Replayer()->Mismatch().has_value());
  EXPECT_NEAR(Screen->Replayer()->MatchSeconds(), recordedSeconds, 1e-9);

  // A won replayed match: no progress, no difficulty step, no finished level for analytics.
  EndMatch(true);
  RunUntilContinue();
  ASSERT_TRUE(Click("ContinueButton"));
  FrameLoop::Frame(1.0f / 60);
  EXPECT_TRUE(LevelsFinished.empty());
  EXPECT_EQ(Data().CurrentLevelID, 1);
  EXPECT_EQ(Stored().CurrentLevelID, before.CurrentLevelID);
  EXPECT_EQ(Stored().AICurrentDifficultyDelta, before.AICurrentDifficultyDelta);
  EXPECT_EQ(Data().TotalPlayTimeSeconds, playTime);
  // Continue shows the replay again from its start.
  ASSERT_NE(Screen->Replayer(), nullptr);
  EXPECT_EQ(Screen->Replayer()->Frame(), 0);

  // A record with its tenth step changed: the viewer stops at the first check after it (one second
  // of steps of 1/30 s) and says where.
  auto changed = std::make_shared<MatchRecord>(*record);
  changed->Events.clear();
  MatchEventWriter writer(changed->Events);
  MatchEventReader reader(record->Events);
  int ticks = 0;
  for (MatchEvent e; reader.Next(e);) {
    if (e.Kind == MatchEventKind::Tick) {
      // Only the tenth tick is altered: its step becomes four times as long, so the match differs
      // from there on.
      writer.Tick(++ticks == 10 ? e.Step * 4 : e.Step);
    } else if (e.Kind == MatchEventKind::PointerDown) {
      writer.PointerDown(e.Point, e.Now);
    } else if (e.Kind == MatchEventKind::Speed) {
      // A speed event carries its value in the same field that a tick uses for its length.
      writer.Speed(e.Step);
    } else if (e.Kind == MatchEventKind::Checksum) {
      // Checksums are copied as they were, so they still describe the unchanged match and the
      // first one after the altered tick no longer agrees.
      writer.Checksum(e.Value);
    } else {
      // The remaining kinds are written with nothing but their kind.
      writer.Simple(e.Kind);
    }
  }
  MainGameScreen::SetReplay(changed);
  Screen->LoadLevel();
  while (!Screen->Replayer()->Done()) FrameLoop::Frame(1.0f / 60);
  ASSERT_TRUE(Screen->Replayer()->Mismatch().has_value());
  // 30 steps of 1/30 s make the first full second, which is the frame and the time the message
  // names.
  EXPECT_EQ(Screen->Replayer()->Mismatch()->Frame, 30);
  EXPECT_EQ(Find("Bottom/ReplayPanel/ReplayText")->GetComponent<Framework::Text>()->GetText(),
            "REPLAY  out of step at frame 30 (1 s)");
}

}  // namespace
}  // namespace Ostrel::Game::Testing
