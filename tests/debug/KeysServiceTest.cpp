/*
 * Drives the debug keys, the tester console and the time scaler through the headless match
 * fixture, then checks TimeScaler and TesterCode by themselves. A test calls Start first, which
 * sets the tester flag, shows the match screen, initialises the service from a locator and adds a
 * component that updates it while frames run. Input then comes from Press, from console commands
 * or from touches and chords scripted for a coming frame, and results are read from the menu, the
 * user data or static state. Because that static state outlives a test, the fixture resets it both
 * before and after.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "../gui/MatchFlowFixture.h"
#include "debug/DebugScreenTemplates.h"
#include "debug/DebugSettings.h"
#include "debug/InstaCodesScreenView.h"
#include "debug/KeysService.h"
#include "debug/ServiceKeyView.h"
#include "debug/TesterCode.h"
#include "debug/TimeScaler.h"
#include "gui/RateUsScreen.h"
#include "platform/headless/RecordingRewardedVideoSdk.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/input/Input.h"
#include "platform/loop/Application.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "services/AdsService.h"
#include "userdata/LocalStorage.h"

namespace Ostrel::Game::Testing {
namespace {

using namespace Framework;

// The tests' own tester code; the shipped one is never written down.
constexpr const char* CODE = "4321";

class KeysServiceTest : public MatchFlowTest {
 protected:
  KeysServiceTest() {
    TimeScaler::ResetStatics();
    Input::Reset();
    Application::Reset();
    DebugSettings* settings = SettingsManager::DebugSettings();
    EXPECT_NE(settings, nullptr);
    // Replaces the salt and hash together, since the hash covers the salt followed directly by the
    // code: here "test-salt4321". From then on CODE is what the console accepts.
    settings->TesterCodeSalt = "test-salt";
    settings->TesterCodeHash = TesterCode::Hash("test-salt", CODE);
    Ads = std::make_unique<AdsService>(Sdk);
    // Subscribed before Start can run, so Enables counts each enable message of the test from
    // zero.
    Messages::Subscribe(ChannelId::KEY_SERVICE_ENABLE, m_CountEnable);
  }
  ~KeysServiceTest() override {
    // The callback captures this fixture, so it must leave the channel before the fixture dies.
    // The service goes next and Ads after it, because the service was given Ads through the
    // locator. Keys is null if a test never called Start.
    Messages::Unsubscribe(ChannelId::KEY_SERVICE_ENABLE, m_CountEnable);
    if (Keys) Keys->DeInitialize();
    Keys.reset();
    Ads.reset();
    TimeScaler::ResetStatics();
    Input::Reset();
    Application::Reset();
  }

  // The match screen, and the keys service initialised the way the main scene does it.
  void Start(bool testerOn) {
    // The flag has to be set before Initialize: with false the service comes up without key
    // groups, menu or scaler.
    ServiceKeyView::SetTesterOn(testerOn);
    Show();
    Keys = std::make_unique<KeysService>();
    std::vector<Object*> services{Holder, Profile, Ads.get()};
    m_KeysLocator.Register(std::span<Object* const>(services));
    m_KeysContext.SetLocator(&m_KeysLocator);
    Keys->Initialize(m_KeysContext);
    SceneObject::Create("KeysTicker")->AddComponent<Ticker>()->Keys = Keys.get();
    Harness->RunFrames(1);
  }
  // Runs one key as its button would.
  void Press(const std::string& group, const std::string& label) {
    // Both names must match exactly, including line breaks inside a label such as "+100
    // Node\nCharges". The first match is dispatched and ends the search.
    for (const auto& [name, keys] : Keys->GetGroups())
      for (const auto& key : keys)
        if (name == group && key->ActionName == label) return key->Dispatch();
    // Reached only when nothing matched. A mistyped label therefore fails the test instead of
    // silently pressing nothing, though the test runs on.
    ADD_FAILURE() << "no key " << group << " / " << label;
  }
  // There is no menu object without tester mode, so a missing menu counts as hidden.
  bool MenuShown() const { return Keys->Menu() && Keys->Menu()->IsShown(); }
  ServiceKeyView* OpenConsole() {
    // Opening takes frames, so the console is looked up only after the harness has gone idle. The
    // result can be null, which callers assert before using it.
    Keys->OpenConsole();
    Harness->RunUntilIdle();
    Harness->RunFrames(1);
    return Holder->GetOnStack<ServiceKeyView>(true);
  }

  // Gives the service its per-frame update, without which it would not notice scripted touches or
  // chords.
  class Ticker final : public Component {
    OSTREL_KEYS(Ticker, Component)

   public:
    // Not owned: the fixture holds the service, which must stay alive for as long as frames run.
    KeysService* Keys = nullptr;

   protected:
    void Update() override { Keys->OnUpdate(); }
  };

  // Declared before Ads, which is built on it, so that it is also destroyed later.
  RecordingRewardedVideoSdk Sdk;
  std::unique_ptr<AdsService> Ads;
  std::unique_ptr<KeysService> Keys;
  int Enables = 0;

 private:
  // Kept as a member so that the same callback object is passed to both Subscribe and Unsubscribe.
  Callback<> m_CountEnable{[this] { ++Enables; }};
  GameContext m_KeysContext;
  DependencyLocator<Object> m_KeysLocator{true};
};

TEST_F(KeysServiceTest, TheMenuListsEveryKeyInOrderOnlyInTesterMode) {
  Start(true);
  // Flattening the groups in iteration order lets one comparison check the order of groups and of
  // the keys within them.
  std::vector<std::string> shown;
  for (const auto& [group, keys] : Keys->GetGroups())
    for (const auto& key : keys) shown.push_back(group + "|" + key->ActionName);
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "Time|Scale 1x", "Time|Scale 10x", "Global|FPS 120", "Global|FPS 60", "Global|FPS 45",
                       "Global|FPS 30", "Global|FPS 15", "Global|FPS -1", "RateUs|Show", "User|CLEAR DATA",
                       "User|+100 Skips", "User|+100 Node\nCharges", "Banner\nspace|Enable",
                       "Banner\nspace|Disable", "LastLvl\nDifficulty|=0", "LastLvl\nDifficulty|=0.5",
                       "LastLvl\nDifficulty|=1", "Applovin|DEBUG"}));
  ASSERT_NE(Keys->Menu(), nullptr);
  Keys->ShowScreen();
  // Fatal on a mismatch, because the next checks index into the blocks. Blocks follow group order:
  // index 3 is User and index 4 is Banner.
  ASSERT_EQ(Keys->Menu()->Blocks().size(), 7u);
  EXPECT_EQ(Keys->Menu()->Blocks()[4]->m_GroupName->GetText(), "Banner\nspace");
  EXPECT_EQ(Keys->Menu()->Blocks()[3]->m_Actions[2]->m_Text->GetText(), "+100 Node\nCharges");
}

TEST_F(KeysServiceTest, WithoutTesterModeThereAreNoKeysNoMenuAndNoScaler) {
  Start(false);
  EXPECT_TRUE(Keys->GetGroups().empty());
  EXPECT_EQ(Keys->Menu(), nullptr);
  EXPECT_EQ(Keys->Scaler(), nullptr);
}

TEST_F(KeysServiceTest, TheRightCodeSwitchesTesterModeOnAndASecondCodeRebuildsNothing) {
  Start(false);
  ServiceKeyView* console = OpenConsole();
  ASSERT_NE(console, nullptr);
  EXPECT_EQ(console->CommandButtonCount(), 0);
  console->Execute(std::string("settester ") + CODE);
  EXPECT_TRUE(ServiceKeyView::TesterOn());
  EXPECT_EQ(Preferences::GetInt(ServiceKeyView::TESTER_KEY), 1);
  EXPECT_EQ(console->MessageText->GetText(), ServiceKeyView::DONE_MESSAGE);
  EXPECT_EQ(console->CommandButtonCount(), 1);
  EXPECT_EQ(Enables, 1);
  // The published switch reached the keys service: the menu is loaded.
  EXPECT_TRUE(Keys->KeysEnabled());
  ASSERT_NE(Keys->Menu(), nullptr);
  // Remembered so that the second code can be shown to publish again, taking Enables to 2, while
  // keeping this very menu and a single command button.
  InstaCodesScreenView* menu = Keys->Menu();

  console->Execute(std::string("settester ") + CODE);
  EXPECT_EQ(console->CommandButtonCount(), 1);
  EXPECT_EQ(Enables, 2);
  EXPECT_EQ(Keys->Menu(), menu);
  // The command button copies its text into the field.
  SceneObject* button = console->Panel->FindChild("Command_settester");
  ASSERT_NE(button, nullptr);
  button->GetComponent<Button>()->OnClick().Invoke();
  // Only the command word is copied; the code still has to be typed.
  EXPECT_EQ(console->Inputfield->GetText(), "settester");
}

TEST_F(KeysServiceTest, AWrongOrMalformedCodeOnlySaysSo) {
  Start(false);
  ServiceKeyView* console = OpenConsole();
  ASSERT_NE(console, nullptr);
  // The command is known but its argument is not exactly the right four digits: wrong, absent, too
  // long, too short, not numeric, or followed by more text. The last two literals join into
  // "settester 4321 x".
  for (const char* line : {"settester 1234", "settester", "settester 43210", "settester 432",
                           "settester abcd", "settester <b>4321",
                           "settester 4321 "
                           "x"}) {
    // Each line should give the same message, so the old one is wiped or it would satisfy the next
    // check.
    console->MessageText->SetText("");
    console->Execute(line);
    EXPECT_EQ(console->MessageText->GetText(), ServiceKeyView::BAD_MESSAGE) << line;
  }
  // Here the first word is not a known command, even with the right code behind it. The hex escape
  // ends at the "s", so the third line is a control character followed by "settester 4321".
  for (const char* line : {"codes", "settesterx 4321", "\x01settester 4321"}) {
    console->Execute(line);
    EXPECT_EQ(console->MessageText->GetText(), ServiceKeyView::UNKNOWN_MESSAGE) << line;
  }
  console->Execute(std::string(200, 'a'));
  EXPECT_EQ(console->MessageText->GetText(), ServiceKeyView::UNKNOWN_MESSAGE);
  EXPECT_FALSE(ServiceKeyView::TesterOn());
  EXPECT_EQ(Enables, 0);
  EXPECT_EQ(console->CommandButtonCount(), 0);
}

TEST_F(KeysServiceTest, TheConsoleIsClearedBeforeEachShowing) {
  Start(true);
  ServiceKeyView* console = OpenConsole();
  ASSERT_NE(console, nullptr);
  EXPECT_EQ(console->CommandButtonCount(), 1);  // tester mode already on: listed at once
  console->Inputfield->SetText("settester 1");
  // The short code leaves a message as well as text in the field, so the reopened console has both
  // to clear.
  console->Execute(console->Inputfield->GetText());
  Holder->Close(KeyOf<ServiceKeyView>());
  Harness->RunUntilIdle();
  console = OpenConsole();
  ASSERT_NE(console, nullptr);
  EXPECT_EQ(console->Inputfield->GetText(), "");
  EXPECT_EQ(console->MessageText->GetText(), "");
}

struct GestureCase {
  const char* name;
  bool testerOn;
  bool menuShown;
  // Fractions of the screen from 0 to 1, with y growing upwards; they are multiplied by the screen
  // size before being sent as touches.
  Vector2 first, second;  // viewport positions
  bool opens;
};

TEST_F(KeysServiceTest, TwoFingersNearTheEdgeCentresOpenTheMenuOnlyInTesterModeWhileItIsHidden) {
  // The cases bracket the tolerance: 0.24 from a side edge still opens the menu, while 0.3 from
  // the edge, or 0.3 above the centre, does not. Which finger lands first makes no difference.
  const GestureCase cases[] = {
      {"edge centres", true, false, {0.05f, 0.5f}, {0.95f, 0.52f}, true},
      {"fingers crossed", true, false, {0.9f, 0.4f}, {0.1f, 0.6f}, true},
      {"just inside", true, false, {0.24f, 0.5f}, {1, 0.5f}, true},
      {"left 0.3 from its edge", true, false, {0.3f, 0.5f}, {1, 0.5f}, false},
      {"right 0.3 from its edge", true, false, {0, 0.5f}, {0.7f, 0.5f}, false},
      {"0.3 above the centre", true, false, {0, 0.8f}, {1, 0.5f}, false},
      {"tester mode off", false, false, {0, 0.5f}, {1, 0.5f}, false},
      {"menu already shown", true, true, {0, 0.5f}, {1, 0.5f}, true},
  };
  for (const GestureCase& c : cases) {
    SCOPED_TRACE(c.name);
    Input::Reset();
    ServiceKeyView::SetTesterOn(c.testerOn);
    // One service serves all the cases. The first has tester mode on, so the menu is built then;
    // later cases only change the flag and call SetEnableKey.
    if (!Keys) Start(c.testerOn);
    Keys->SetEnableKey();
    if (Keys->Menu()) {
      if (c.menuShown)
        Keys->ShowScreen();
      else
        Keys->CloseDebugScreen();
    }
    Vector2 screen = Application::ScreenSize();
    ScriptedInput touches;
    // Touches are scripted for frames yet to run. With a count of 10, both fingers go down in
    // frame 11 and lift in frame 14, and the five frames run cover 11 to 15.
    long frame = Time::FrameCount() + 1;
    touches.TouchDown(frame, {c.first.x * screen.x, c.first.y * screen.y}, 1);
    touches.TouchDown(frame, {c.second.x * screen.x, c.second.y * screen.y}, 2);
    touches.TouchUp(frame + 3, {}, 1);
    touches.TouchUp(frame + 3, {}, 2);
    Harness->RunFrames(5);
    // Held for several frames: an open menu stays open, it is never toggled shut.
    EXPECT_EQ(MenuShown(), c.opens);
  }
}

TEST_F(KeysServiceTest, TheScrollPositionIsKeptBetweenOpenings) {
  Start(true);
  Keys->ShowScreen();
  Harness->RunFrames(3);
  ScrollRect* scroll = Keys->Menu()->m_ScrollRect.Get();
  // A normalized position of 1 is the top of the list and 0 the bottom.
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
  Keys->Menu()->m_DownButton->OnClick().Invoke();
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);  // the list is taller than its view
  // A value away from both ends, so neither a reset to the top nor a jump to the bottom could pass
  // for the kept position.
  scroll->SetVerticalNormalizedPosition(0.3f);
  Keys->Menu()->m_CloseButton->OnClick().Invoke();
  EXPECT_FALSE(MenuShown());
  Keys->ToggleDebug();
  EXPECT_TRUE(MenuShown());
  Harness->RunFrames(3);
  EXPECT_NEAR(Keys->Menu()->m_ScrollRect->VerticalNormalizedPosition(), 0.3f, 1e-4f);
}

TEST_F(KeysServiceTest, TenTimesScaleRunsTheGameTenTimesFasterAndShowsTheOverlayForThreeSeconds) {
  Start(true);
  ASSERT_NE(Keys->Scaler(), nullptr);
  Press("Time", "Scale 10x");
  Harness->RunFrames(1);
  // A 0.1 second frame at ten times speed gives a delta of 1.0.
  FrameLoop::Frame(0.1f);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f);
  ASSERT_NE(Keys->Scaler()->Overlay(), nullptr);
  EXPECT_EQ(Keys->Scaler()->Overlay()->GetText(), "TimeScale: 10x");
  // The match flow's freeze still holds under the tester's factor.
  Time::SetTimeScale(0);
  FrameLoop::Frame(0.1f);
  EXPECT_EQ(Time::DeltaTime(), 0);
  Time::SetTimeScale(1);
  // Just past the three seconds, after which the overlay no longer exists; pressing another scale
  // key brings it back.
  RunSeconds(3.1);
  EXPECT_EQ(Keys->Scaler()->Overlay(), nullptr);
  Press("Time", "Scale 1x");
  FrameLoop::Frame(0.1f);
  FrameLoop::Frame(0.1f);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.1f);
  EXPECT_EQ(Keys->Scaler()->Overlay()->GetText(), "TimeScale: 1x");
}

TEST(TimeScalerTest, TheDebugMultiplierIsClampedAndWrittenWithUpToTwoDecimals) {
  const struct {
    float asked, kept;
    const char* text;
  } cases[] = {{10, 10, "10"},           {0.5f, 0.5f, "0.5"},
               {0.001f, 0.009f, "0.01"}, {0, 0.009f, "0.01"},
               {-3, 0.009f, "0.01"},     {100, 50, "50"},
               {1.234f, 1.234f, "1.23"}, {std::numeric_limits<float>::quiet_NaN(), 1, "1"}};
  for (const auto& c : cases) {
    TimeScaler::SetTimeScaleDebug(c.asked);
    EXPECT_FLOAT_EQ(TimeScaler::DebugTimeScaleMultiplier(), c.kept) << c.asked;
    EXPECT_EQ(TimeScaler::FormatMultiplier(TimeScaler::DebugTimeScaleMultiplier()), c.text) << c.asked;
  }
  // The multiplier is static and this test has no fixture to restore it for the next one.
  TimeScaler::ResetStatics();
}

TEST_F(KeysServiceTest, FrameRateKeysSwitchVsyncOffAndLogTheRate) {
  Start(true);
  Keys->ShowScreen();
  const struct {
    const char* label;
    int rate;
    const char* log;
  } cases[] = {{"FPS 30", 30, "SetFPS 30"},
               {"FPS 120", 120, "SetFPS 120"},
               {"FPS -1", Application::DEFAULT_FRAME_RATE, "SetFPS -1"}};
  for (const auto& c : cases) {
    // Turned on again for each case, so that a count of 0 proves this key switched it off.
    Application::SetVSyncCount(1);
    Press("Global", c.label);
    EXPECT_EQ(Application::TargetFrameRate(), c.rate);
    EXPECT_EQ(Application::VSyncCount(), 0);
    EXPECT_EQ(Keys->Menu()->m_Log->GetText(), c.log);
  }
}

TEST_F(KeysServiceTest, CreditKeysAddAHundredAndSave) {
  Start(true);
  // Read beforehand because the keys add to the current amounts. Comparing with Stored()
  // afterwards shows that the sums were also saved.
  int skips = Data().FreeSkipCount, charges = Data().FreeNodeChargeCount;
  Press("User", "+100 Skips");
  Press("User", "+100 Node\nCharges");
  EXPECT_EQ(Stored().FreeSkipCount, skips + 100);
  EXPECT_EQ(Stored().FreeNodeChargeCount, charges + 100);
}

TEST_F(KeysServiceTest, DifficultyKeysSetTheLastLevelRecordWithoutSaving) {
  Start(true);
  RecordingLogSink log;
  // With no level records the key has nothing to change: it warns and does not create one.
  Data().LevelsData.clear();
  Press("LastLvl\nDifficulty", "=0.5");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, KeysService::NO_LEVEL_LOG));
  EXPECT_TRUE(Data().LevelsData.empty());
  Data().LevelsData = {LevelData{}, LevelData{}};
  Data().LevelsData[0].LevelID = 1;
  Data().LevelsData[1].LevelID = 2;
  // Stores both records with difficulty 0. The stored value still being 0 after the key press then
  // shows that only the data in memory changed.
  Profile->Save();
  Press("LastLvl\nDifficulty", "=0.5");
  EXPECT_FLOAT_EQ(Data().LevelsData[1].Difficulty, 0.5f);
  EXPECT_FLOAT_EQ(Data().LevelsData[0].Difficulty, 0);
  EXPECT_FLOAT_EQ(Stored().LevelsData[1].Difficulty, 0);
}

TEST_F(KeysServiceTest, ClearDataErasesTheStoredFilesAndQuitsWithoutSaving) {
  Start(true);
  Profile->Save();
  ASSERT_TRUE(LocalStorage::Exists(User::USER_DATA_KEY));
  Press("User", "CLEAR DATA");
  EXPECT_TRUE(Application::QuitRequested());
  EXPECT_FALSE(LocalStorage::Exists(User::USER_DATA_KEY));
  EXPECT_TRUE(Storage::FolderExists(LocalStorage::FOLDER));
  // Changes the data so that there is something new to save; a save while quitting would otherwise
  // bring the erased file back.
  Data().FreeSkipCount = 7;
  Profile->Save();  // a later save is refused
  EXPECT_FALSE(LocalStorage::Exists(User::USER_DATA_KEY));
}

TEST_F(KeysServiceTest, TheMediationDebuggerKeyClosesTheMenuAndOpensTheSdkDebugger) {
  Start(true);
  Keys->ShowScreen();
  Press("Applovin", "DEBUG");
  EXPECT_FALSE(MenuShown());
  EXPECT_EQ(Sdk.CountOf("ShowMediationDebugger()"), 1);
}

TEST_F(KeysServiceTest, RateUsKeyClosesTheMenuThenAsksForTheDialog) {
  Start(true);
  Keys->ShowScreen();
  Press("RateUs", "Show");
  EXPECT_FALSE(MenuShown());
  Harness->RunUntilIdle();
  // Either the screen is on the stack or a recorded failure names it. Both prove the dialog was
  // asked for, which is all this test needs.
  bool asked = Holder->GetOnStack<RateUsScreen>(false) != nullptr;
  for (const std::string& failure : Failures)
    asked = asked || failure.find("RateUsScreen") != std::string::npos;
  EXPECT_TRUE(asked);
  // Opening the dialog by key must not count as one of the player's own showings.
  EXPECT_EQ(Data().RateUsDialogShowCount, 0);
}

TEST_F(KeysServiceTest, TheKeyChordOpensTheConsoleThenTogglesTheMenuInTesterMode) {
  Start(false);
  ScriptedInput keys;
  keys.DebugChord(Time::FrameCount() + 1);
  Harness->RunFrames(1);
  Harness->RunUntilIdle();
  EXPECT_NE(Holder->GetOnStack<ServiceKeyView>(true), nullptr);
  // The same chord now has another effect: with tester mode on it shows the menu, and the next
  // chord hides it.
  Holder->GetOnStack<ServiceKeyView>(true)->Execute(std::string("settester ") + CODE);
  keys.DebugChord(Time::FrameCount() + 1);
  Harness->RunFrames(1);
  EXPECT_TRUE(MenuShown());
  keys.DebugChord(Time::FrameCount() + 1);
  Harness->RunFrames(1);
  EXPECT_FALSE(MenuShown());
}

TEST_F(KeysServiceTest, TwoFingersAtTheTopCornersOpenTheConsole) {
  Start(false);
  Vector2 screen = Application::ScreenSize();
  ScriptedInput touches;
  long frame = Time::FrameCount() + 1;
  // Both touches are near the top, at 0.97 of the height, and 0.05 from the sides. Tester mode is
  // off, so this gesture gives a way to the console before any code is entered.
  touches.TouchDown(frame, {0.05f * screen.x, 0.97f * screen.y}, 1);
  touches.TouchDown(frame, {0.95f * screen.x, 0.97f * screen.y}, 2);
  Harness->RunFrames(2);
  Harness->RunUntilIdle();
  EXPECT_NE(Holder->GetOnStack<ServiceKeyView>(true), nullptr);
}

TEST(TesterCodeTest, HashesAreSha256OfSaltAndCodeAndOnlyFourDigitsMatch) {
  EXPECT_EQ(TesterCode::Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  // The well-known digest of "abc" ties the function to standard SHA-256. The 1000-byte input then
  // spans many 64-byte blocks and must still give 64 hex digits.
  EXPECT_EQ(TesterCode::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(TesterCode::Sha256Hex(std::string(1000, 'a')).size(), 64u);
  std::string hash = TesterCode::Hash("s", "1234");
  EXPECT_EQ(hash, TesterCode::Sha256Hex("s1234"));
  const struct {
    const char* typed;
    bool matches;
  } cases[] = {{"1234", true}, {"1235", false}, {"01234", false},
               {"123", false}, {"12a4", false}, {"", false}};
  for (const auto& c : cases) EXPECT_EQ(TesterCode::Matches(c.typed, "s", hash), c.matches) << c.typed;
  // The right code fails under another salt, and also when there is no stored hash to compare
  // with.
  EXPECT_FALSE(TesterCode::Matches("1234", "other", hash));
  EXPECT_FALSE(TesterCode::Matches("1234", "s", ""));
}

TEST(TesterCodeTest, TheShippedSettingsHoldTheSameSaltedHashAsTheDefaults) {
  std::string text =
      ReadFile(std::filesystem::path(KORVANE_SOURCE_DIR) / "assets/Resources/Settings/DebugSettings.json");
  DebugSettings defaults;
  EXPECT_EQ(defaults.TesterCodeHash.size(), 64u);
  EXPECT_FALSE(defaults.TesterCodeSalt.empty());
  // Searched for with its quotes, so the value must be a whole JSON string and not part of a
  // longer one. Whoever changes the salt or the hash must change the settings file and the
  // defaults together.
  EXPECT_NE(text.find("\"" + defaults.TesterCodeSalt + "\""), std::string::npos);
  EXPECT_NE(text.find("\"" + defaults.TesterCodeHash + "\""), std::string::npos);
}

}  // namespace
}  // namespace Ostrel::Game::Testing
