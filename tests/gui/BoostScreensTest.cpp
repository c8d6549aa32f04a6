/*
 * Plays the charge and skip dialogs of the match screen from button press to saved result. A test
 * opens a dialog, presses one of its buttons and then compares the screen stack, the recorded
 * level loads and charges, and the player data in memory (Data) and as saved (Stored). A boost is
 * paid with a free credit while one is left and with a rewarded video after that. The video result
 * travels from the recording SDK through the ads service, which passes it on only when it is
 * updated, so frames must run after the SDK reports something.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "MatchFlowFixture.h"
#include "gui/BoostScreenTemplates.h"
#include "gui/BoostScreens.h"
#include "gui/ChargeStartNodeScreen.h"
#include "gui/SkipLevelScreen.h"
#include "platform/headless/RecordingRewardedVideoSdk.h"
#include "platform/headless/ScriptedInput.h"
#include "services/AdsService.h"

namespace Ostrel::Game::Testing {
namespace {

using Framework::SceneObject;

// Ticks the ads service every frame, as the main scene does.
class AdsTicker final : public Framework::Component {
  OSTREL_KEYS(AdsTicker, Framework::Component)

 public:
  // Must be set before the next frame runs, since Update uses it without a null check.
  AdsService* Ads = nullptr;

 protected:
  void Update() override { Ads->OnUpdate(); }
};

class BoostScreensTest : public MatchFlowTest {
 protected:
  // Paths from the scene root, ending in a slash so that the name of a child can be appended.
  static constexpr const char* CHARGE = "Screens/ChargeStartNodeScreen/Dialog/";
  static constexpr const char* SKIP = "Screens/SkipLevelScreen/Dialog/";

  BoostScreensTest() {
    BoostScreenTemplates::Register();
    Ads = std::make_unique<AdsService>(Sdk);
    ExtraServices = {&Dialogs, Ads.get()};
  }
  // The service goes first, while the context and locator it was initialized with still exist.
  // Both are declared after Ads, so without this reset they would be destroyed before it.
  ~BoostScreensTest() override { Ads.reset(); }

  // The match screen with the real dialogs and an ads service whose SDK is up, without a video.
  void ShowMatch(int currentLevel) {
    // The level is set before the screen is shown, and the SDK reports in only after the service
    // is initialized with its context. No video is ready until a test calls SetReady(true).
    Data().CurrentLevelID = currentLevel;
    Show(true, false);
    Dialogs.SetScreenHolder(Holder);
    m_AdsContext.SetLocator(&m_AdsLocator);
    Ads->Initialize(m_AdsContext);
    Sdk.FireInitialized(true);
    SceneObject::Create("Ads")->AddComponent<AdsTicker>()->Ads = Ads.get();
  }
  // Presses a boost button of the match screen and runs until its dialog is shown.
  void Open(const std::string& button, const std::string& dialog) {
    // A failed assertion here leaves only this helper, not the calling test, so the test goes on
    // with its next step.
    ASSERT_TRUE(Click("Bottom/" + button));
    ASSERT_TRUE(Harness->RunUntil(
        [&] { return !Holder->IsProcessRunning() && Harness->VisibleNames().back() == dialog; }));
    Harness->RunFrames(1);  // one layout pass
  }
  // Takes the full path, and settles even when the click reached nothing. The result tells whether
  // the button was hit, not whether the boost was granted.
  bool Press(const std::string& path) {
    bool reached = Harness->Click(path);
    Settle();
    return reached;
  }
  // Runs a frame (the ads service delivers what the SDK reported), then until the screens are idle.
  void Settle() {
    Harness->RunFrames(1);
    Harness->RunUntilIdle();
    Harness->RunFrames(1);
  }
  bool Visible(const std::string& path) const {
    SceneObject* object = Framework::ScriptedUiInput::Find(path);
    return object && object->ActiveInHierarchy();
  }
  std::string Text(const std::string& path) const {
    return Framework::ScriptedUiInput::Find(path)->GetComponent<Framework::Text>()->GetText();
  }
  // "free <count>" or "ad", as the dialog's cost indicator shows it.
  std::string Cost(const std::string& dialog) const {
    const std::string cost = dialog + "Cost/";
    // Exactly one of the two icons may show. Equal visibility yields a text that matches no
    // expected cost, so the comparison in the test fails and prints it.
    if (Visible(cost + "FreeIcon") == Visible(cost + "AdIcon")) return "both or neither";
    return Visible(cost + "AdIcon") ? "ad" : "free " + Text(cost + "FreeIcon/Badge/Count");
  }
  void PressBack() {
    Framework::ScriptedInput keys;
    // The key is due in the frame after the current one, which is the first that Settle runs. The
    // scripted input has to stay alive until then, so it is settled within this scope.
    keys.BackKey(Framework::Time::FrameCount() + 1);
    Settle();
  }
  std::vector<std::string> StackNames() const { return Harness->StackNames(); }
  // Reads the saved data afresh and returns the record of the level, or null when none was saved.
  // The pointer leads into a static copy that the next call overwrites, so don't keep it across
  // calls.
  const LevelData* StoredRecord(int level) const {
    static CommonUserData stored;
    stored = Stored();
    auto it = std::find_if(stored.LevelsData.begin(), stored.LevelsData.end(),
                           [&](const LevelData& record) { return record.LevelID == level; });
    return it == stored.LevelsData.end() ? nullptr : &*it;
  }

  Framework::RecordingRewardedVideoSdk Sdk;
  std::unique_ptr<AdsService> Ads;
  BoostScreens Dialogs;

 private:
  Framework::GameContext m_AdsContext;
  Framework::DependencyLocator<Framework::Object> m_AdsLocator{true};
};

TEST_F(BoostScreensTest, TwoChargesAreFreeThenTheChargeCostsAVideo) {
  ShowMatch(2);
  ASSERT_EQ(Data().FreeNodeChargeCount, 2);

  // Level 2, not started: charged where it stands; the spent credit is saved with the level's flag.
  Open("ChargeButton", "ChargeStartNodeScreen");
  EXPECT_EQ(Cost(CHARGE), "free 2");
  ASSERT_TRUE(Press(std::string(CHARGE) + "SuperChargeButton"));
  EXPECT_EQ(StackNames(), std::vector<std::string>{"MainGameScreen"});
  // Level 2 was loaded once, by showing the match. A level that has not been started is charged
  // without loading it again.
  EXPECT_EQ(Levels->Loaded, std::vector<int>{2});
  EXPECT_EQ(Levels->Charges, 1);
  EXPECT_EQ(Stored().FreeNodeChargeCount, 1);
  ASSERT_NE(StoredRecord(2), nullptr);
  EXPECT_TRUE(StoredRecord(2)->SuperChargeStartNode);

  // Level 1, started: reloaded first, then charged.
  ASSERT_TRUE(Click("Top/PreviousButton"));
  ASSERT_TRUE(Click("Bottom/PausePanel/PlayButton"));
  Harness->RunFrames(1);
  ASSERT_TRUE(Click("Top/RunPanel/PauseButton"));
  // Declined after an earlier acceptance: read as a decline.
  Open("ChargeButton", "ChargeStartNodeScreen");
  PressBack();
  EXPECT_EQ(StackNames(), std::vector<std::string>{"MainGameScreen"});
  EXPECT_EQ(Levels->Charges, 1);
  Open("ChargeButton", "ChargeStartNodeScreen");
  EXPECT_EQ(Cost(CHARGE), "free 1");
  ASSERT_TRUE(Press(std::string(CHARGE) + "SuperChargeButton"));
  // The first 1 comes from the previous button, the second from the charge, which reloads the
  // level because it was already being played.
  EXPECT_EQ(Levels->Loaded, (std::vector<int>{2, 1, 1}));
  EXPECT_EQ(Levels->Charges, 2);
  EXPECT_EQ(Stored().FreeNodeChargeCount, 0);

  // Level 0: no credit left. Without a video the dialog stays open and nothing changes.
  ASSERT_TRUE(Click("Top/PreviousButton"));
  Open("ChargeButton", "ChargeStartNodeScreen");
  EXPECT_EQ(Cost(CHARGE), "ad");
  ASSERT_TRUE(Press(std::string(CHARGE) + "SuperChargeButton"));
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"MainGameScreen", "ChargeStartNodeScreen"}));
  EXPECT_EQ(Levels->Charges, 2);

  // A watched video charges it.
  Sdk.SetReady(true);
  ASSERT_TRUE(Press(std::string(CHARGE) + "SuperChargeButton"));
  EXPECT_EQ(Sdk.CountOf("ShowRewardedAd()"), 1);
  EXPECT_EQ(Levels->Charges, 2);  // not before the reward
  // This only reports the reward to the service. The charge follows in Settle, whose first frame
  // updates the service.
  Sdk.FireRewardReceived();
  Settle();
  EXPECT_EQ(StackNames(), std::vector<std::string>{"MainGameScreen"});
  EXPECT_EQ(Levels->Charges, 3);
  // A charge paid by video leaves the credits at 0 instead of taking them below it.
  EXPECT_EQ(Data().FreeNodeChargeCount, 0);
  ASSERT_NE(StoredRecord(0), nullptr);
  EXPECT_TRUE(StoredRecord(0)->SuperChargeStartNode);
}

TEST_F(BoostScreensTest, AFreeSkipThenAVideoSkipEachRaiseTheLevelByOneAndSave) {
  Data().FreeSkipCount = 1;
  ShowMatch(2);

  Open("SkipButton", "SkipLevelScreen");
  EXPECT_EQ(Cost(SKIP), "free 1");
  EXPECT_TRUE(Visible(std::string(SKIP) + "FreeSkipText"));
  EXPECT_FALSE(Visible(std::string(SKIP) + "AdSkipText"));
  ASSERT_TRUE(Press(std::string(SKIP) + "SkipButton"));
  // The skip loads the next level at once: 2 from showing the match, then 3.
  EXPECT_EQ(Levels->Loaded, (std::vector<int>{2, 3}));
  EXPECT_EQ(Stored().CurrentLevelID, 3);
  EXPECT_EQ(Stored().FreeSkipCount, 0);

  Open("SkipButton", "SkipLevelScreen");
  EXPECT_EQ(Cost(SKIP), "ad");
  EXPECT_TRUE(Visible(std::string(SKIP) + "AdSkipText"));
  EXPECT_FALSE(Visible(std::string(SKIP) + "FreeSkipText"));
  ASSERT_TRUE(Press(std::string(SKIP) + "SkipButton"));  // no video yet: stays open
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"MainGameScreen", "SkipLevelScreen"}));
  Sdk.SetReady(true);
  ASSERT_TRUE(Press(std::string(SKIP) + "SkipButton"));
  Sdk.FireRewardReceived();
  Settle();
  EXPECT_EQ(Data().CurrentLevelID, 4);
  EXPECT_EQ(Stored().CurrentLevelID, 4);
  // Three loads for two skips and the first show: the attempt without a video loaded nothing.
  EXPECT_EQ(Levels->Loaded, (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(StackNames(), std::vector<std::string>{"MainGameScreen"});
}

// One more than the largest int would be a signed overflow, so the skip has to leave the level
// number as it is.
TEST_F(BoostScreensTest, ASkipOnTheLastIntLevelKeepsTheLevel) {
  Data().FreeSkipCount = 1;
  ShowMatch(std::numeric_limits<int>::max());
  Open("SkipButton", "SkipLevelScreen");
  ASSERT_TRUE(Press(std::string(SKIP) + "SkipButton"));
  EXPECT_EQ(Stored().CurrentLevelID, std::numeric_limits<int>::max());
}

TEST_F(BoostScreensTest, ClosingADialogWithoutTheBoostChangesNothing) {
  struct Case {
    const char* button;
    const char* dialog;
    const char* path;
    bool backKey;  // the back key, or the dialog's close button
  };
  const Case cases[] = {
      {"ChargeButton", "ChargeStartNodeScreen", CHARGE, true},
      {"ChargeButton", "ChargeStartNodeScreen", CHARGE, false},
      {"SkipButton", "SkipLevelScreen", SKIP, true},
      {"SkipButton", "SkipLevelScreen", SKIP, false},
  };
  // A skip credit is at hand, so a skip triggered by mistake would go through and show up as level
  // 3 and 0 credits.
  Data().FreeSkipCount = 1;
  ShowMatch(2);
  // The four cases share one match, so a change caused by one of them would also fail those after
  // it.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dialog) + (c.backKey ? " back key" : " close button"));
    Open(c.button, c.dialog);
    if (c.backKey) {
      PressBack();
    } else {
      ASSERT_TRUE(Press(std::string(c.path) + "CloseButton"));
    }
    EXPECT_EQ(StackNames(), std::vector<std::string>{"MainGameScreen"});
    EXPECT_EQ(Levels->Loaded, std::vector<int>{2});
    EXPECT_EQ(Levels->Charges, 0);
    EXPECT_EQ(Data().FreeNodeChargeCount, 2);
    EXPECT_EQ(Data().FreeSkipCount, 1);
    EXPECT_EQ(Data().CurrentLevelID, 2);
    // False both when no record was saved for the level and when its charge flag is not set.
    EXPECT_EQ(StoredRecord(2) && StoredRecord(2)->SuperChargeStartNode, false);
  }
}

}  // namespace
}  // namespace Ostrel::Game::Testing
