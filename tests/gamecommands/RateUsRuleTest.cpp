/*
 * Drives the rating dialog from a published level event to the saved answer, using a real command
 * service, screen holder and profile. A test calls Start, sets the level, the counters, the
 * session data and the clock, and publishes the event; OpenDialog then runs frames until the
 * screens are idle and looks for the dialog on the stack. An open dialog keeps its command running
 * until AnswerAndClose supplies an answer, so a row that leaves it open would block the next one.
 * The later suites cover a dialog that cannot be shown and a scene that is left while it is open.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../platform/TempDataFolder.h"
#include "../settings/SettingsFixture.h"
#include "core/ChannelId.h"
#include "core/Context.h"
#include "core/DependencyLocator.h"
#include "core/Messages.h"
#include "game/SettingsManager.h"
#include "gamecommands/CommandService.h"
#include "gamecommands/ShowRateUsCommand.h"
#include "gui/GameScreenHolder.h"
#include "gui/RateUsScreen.h"
#include "gui/ScreenHolderSetUp.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/loop/Application.h"
#include "platform/loop/FrameLoop.h"
#include "platform/loop/Time.h"
#include "platform/objects/Scene.h"
#include "platform/tasks/TaskFailures.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/text/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "profile/User.h"
#include "screens/ScreenTestHarness.h"

// Named, not anonymous: screen classes are template arguments of coroutines, which must link.
namespace Ostrel::Game::RateUsTesting {

using CloseState = IRateUsDialog::CloseState;

// The rating dialog as the test answers it: whatever the player would choose, set from outside.
class AnsweredRateUsScreen final : public RateUsScreen {
 public:
  // Only stores the answer. AnswerAndClose must call this before it closes the screen, because the
  // command takes the result once the dialog has gone.
  void Answer(CloseState state, int stars) {
    LastCloseState = state;
    m_Stars = stars;
  }
};

// Stands in for the match screen the dialog opens over (the screen settings find it by this class
// name); closing the only screen on the stack would ask for the quit confirmation instead.
class MainGameScreen final : public Framework::ScreenView<MainGameScreen> {};

}  // namespace Ostrel::Game::RateUsTesting

using namespace Ostrel::Framework;
using namespace Ostrel::Game;
using namespace Ostrel::Game::RateUsTesting;

namespace {

using CloseState = IRateUsDialog::CloseState;

constexpr const char* MATCH_TEMPLATE = "Screens/TestMatchScreen";
constexpr const char* TEST_TEMPLATE = "Screens/TestRateUsScreen";
constexpr const char* BROKEN_TEMPLATE = "Screens/TestRateUsScreenWithoutView";
// StoreUrlBase and PackageName from the fixture constructor joined together, so a change to either
// there needs the same change here.
constexpr const char* STORE_URL = "https://store.example/app?id=korvane.test";

// Won and Lost travel on one channel and differ by a flag; Reset has a channel of its own.
enum class Event { Won, Lost, Reset };

// Reads the settings from the source tree, so the test follows what is really shipped. A file that
// cannot be opened gives an empty string, not an error at this point.
std::string ShippedScreenSettings() {
  std::ifstream in(std::filesystem::path(KORVANE_SOURCE_DIR) /
                   "assets/Resources/Settings/ScreenSettings.json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void RegisterTemplates() {
  ObjectTemplate::Register(TEST_TEMPLATE, [](SceneObject& root) {
    RectTransform* rect = root.AddComponent<RectTransform>();
    rect->StretchToParent();
    auto* group = root.AddComponent<CanvasGroup>();
    // The dialog's template carries the test's subclass, which is what makes the downcast in
    // OpenDialog valid.
    root.AddComponent<AnsweredRateUsScreen>()->SetCanvasGroup(group);
  });
  ObjectTemplate::Register(MATCH_TEMPLATE, [](SceneObject& root) {
    root.AddComponent<RectTransform>()->StretchToParent();
    auto* group = root.AddComponent<CanvasGroup>();
    root.AddComponent<MainGameScreen>()->SetCanvasGroup(group);
  });
  // Can be instantiated like the others but has no screen component, so the holder finds no dialog
  // in it.
  ObjectTemplate::Register(BROKEN_TEMPLATE, [](SceneObject& root) { root.AddComponent<RectTransform>(); });
}

class RateUsRuleTest : public ::testing::Test {
 protected:
  RateUsRuleTest() {
    // Clock, application state and failure count are static and outlive a test, so each test
    // begins by clearing them.
    Time::Reset();
    Application::Reset();
    TaskFailures::ResetCount();
    // The handler captures this fixture, so the destructor has to put the previous one back before
    // Failures is destroyed.
    m_PreviousHandler = TaskFailures::SetHandler(
        [this](std::exception_ptr e) { Failures.push_back(TaskFailures::Describe(e)); });
    RegisterScreenLoadingOverlayTemplate();
    RegisterTemplates();
    Settings.Write("Settings/GeneralSettings",
                   R"({"PackageName": "korvane.test", "StoreUrlBase": "https://store.example/app?id="})");
  }
  ~RateUsRuleTest() override {
    // Reset by hand because members die in reverse order: left alone, the service would outlive
    // m_Context and m_Locator, which it was initialized with, and also the scenes cleared below.
    Service.reset();
    TaskScheduler::Reset();
    SceneManager::Reset();
    Time::Reset();
    Application::Reset();
    // Restored last, so that a task failing during the resets above is still collected by this
    // fixture.
    TaskFailures::SetHandler(m_PreviousHandler);
  }

  // The main scene's part of it: the screen holder, the profile and the command service, started.
  // `dialogTemplate` is what the screen settings name for the rating dialog (empty: the shipped file).
  void Start(const std::string& dialogTemplate = TEST_TEMPLATE, bool withHolder = true) {
    std::string settings = ShippedScreenSettings();
    if (!dialogTemplate.empty())
      settings = std::string(R"({"MainMenuScreen": ")") + MATCH_TEMPLATE + R"(", "RateUsScreen": ")" +
                 dialogTemplate + R"("})";
    // Both settings files have to be in place before LoadSetting runs, or the screens would not
    // map to the test templates.
    Settings.Write("Settings/ScreenSettings", settings);
    ASSERT_NE(SettingsManagerBase::LoadSetting(0, false), nullptr);
    Profile = SceneObject::Create("User")->AddComponent<User>();
    Profile->OnStart();
    Service = std::make_unique<CommandService>();
    std::vector<Object*> services;
    if (withHolder) {
      Scene* scene = SceneManager::CreateScene("Main");
      Holder = BuildScreenHolder<GameScreenHolder>("GameScreenHolder", *scene);
      // Without a holder nothing is added here, so the command later looks for a screen holder in
      // the locator and finds none.
      services.push_back(Holder);
    }
    services.push_back(Profile);
    services.push_back(Service.get());
    // Registration comes before the Initialize calls, since they receive the context through which
    // services find each other.
    m_Locator.Register(std::span<Object* const>(services));
    m_Context.SetLocator(&m_Locator);
    if (Holder) {
      Holder->Initialize(m_Context);
      Harness = std::make_unique<ScreenTestHarness>(*Holder);
      if (!dialogTemplate.empty()) {
        // The match screen goes onto the stack first, so the dialog is never the only screen when
        // it closes. This is skipped for the shipped settings, which replace the mapping to the
        // test templates.
        ASSERT_NE(Harness->RunUntilShown(Holder->Show(MainGameScreen::ID)), nullptr);
      }
    }
    Service->Initialize(m_Context);
    Service->OnStart();
  }

  CommonUserData& Data() const { return *Profile->Data.CommonData; }
  // Seconds since the application started, as the session-time condition reads them.
  static void SetSessionSeconds(double seconds) {
    // Dropping the old time first lets a table step backwards, as from 3600 s in one row to 121 s
    // in the next.
    Time::Reset();
    Time::BeginFrame(0, seconds);
  }
  // `level` is ignored for Reset, whose message carries no arguments.
  static void Publish(Event event, int level) {
    if (event == Event::Reset)
      Messages::Publish(ChannelId::LEVEL_RESET);
    else
      Messages::Publish(ChannelId::LEVEL_FINISHED, level, event == Event::Won);
  }
  // Frames until the screens are idle; the dialog on the stack, or null.
  AnsweredRateUsScreen* OpenDialog() {
    // Without a holder there is no harness either, so no frame runs and the result is null.
    if (Harness) Harness->RunUntilIdle();
    auto* view = Holder ? Holder->GetOnStack<RateUsScreen>(false) : nullptr;
    return static_cast<AnsweredRateUsScreen*>(view);
  }
  // The player answers and the dialog closes; frames until the command has taken the answer.
  void AnswerAndClose(AnsweredRateUsScreen& dialog, CloseState state, int stars) {
    dialog.Answer(state, stars);
    ASSERT_TRUE(Harness->RunUntilDone(Holder->Close(KeyOf<RateUsScreen>())));
    // Closing the screen is not the end: the command needs further frames to take the answer, and
    // checking the counters earlier could read old values.
    ASSERT_TRUE(Harness->RunUntil([this] { return !Service->Processor()->RunningCommand(); }));
  }
  // False for as long as a dialog waits for its answer, because the command that opened it is
  // still running.
  bool PipelineIdle() const { return Service->Processor()->RunningCommand() == nullptr; }

  TempResources Settings;
  StoreTypeRegistration<SettingsManager> Registration;
  TempDataFolder Folder;
  User* Profile = nullptr;
  GameScreenHolder* Holder = nullptr;
  std::unique_ptr<CommandService> Service;
  std::unique_ptr<ScreenTestHarness> Harness;
  std::vector<std::string> Failures;

 private:
  // Declared before m_Context, which keeps a pointer to it, so the locator is destroyed after the
  // context.
  DependencyLocator<Object> m_Locator{true};
  SceneContext m_Context;
  TaskFailures::Handler m_PreviousHandler;
};

// Every refusing row breaks a single condition of the first row, so a failure points at that
// condition.
TEST_F(RateUsRuleTest, TheDialogOpensAfterAWinExactlyWhenEveryConditionHolds) {
  struct Case {
    const char* name;
    int level;
    double seconds;
    int rated, putOffs, shownThisRun;
    Event event;
    bool opens;
  };
  // The limits are tested from both sides: level 4 refuses and 5 opens, 120 s refuses and 120.05 s
  // opens, six put-offs open and seven refuse. The exact 120 s row also needs the time to be read
  // before the frames run by OpenDialog add to it.
  const Case cases[] = {
      {"level 5 after two minutes", 5, 121, 0, 0, 0, Event::Won, true},
      {"far beyond level 5", 40, 3600, 0, 0, 0, Event::Won, true},
      {"level 4", 4, 121, 0, 0, 0, Event::Won, false},
      {"exactly 120 s", 5, 120.0, 0, 0, 0, Event::Won, false},
      {"just over 120 s", 5, 120.05, 0, 0, 0, Event::Won, true},
      {"first minute", 5, 60, 0, 0, 0, Event::Won, false},
      {"already shown this run", 5, 121, 0, 0, 1, Event::Won, false},
      {"rated before", 5, 121, 1, 0, 0, Event::Won, false},
      {"six put-offs", 5, 121, 0, 6, 0, Event::Won, true},
      {"seven put-offs", 5, 121, 0, 7, 0, Event::Won, false},
      {"lost", 5, 121, 0, 0, 0, Event::Lost, false},
      {"reset", 5, 121, 0, 0, 0, Event::Reset, false},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Data().CurrentLevelID = c.level;
    Data().RateUsDialogRated = c.rated;
    Data().RateUsDialogShowCount = c.putOffs;
    // Fresh session data, or the dialog shown by an earlier row would count as already shown and
    // refuse this one.
    Profile->SessionData = SessionData();
    for (int i = 0; i < c.shownThisRun; ++i) Profile->SessionData.AddScreenShow(KeyOf<RateUsScreen>());
    SetSessionSeconds(c.seconds);
    // The finished level is one below the current one: for level 5 the message carries 4, so a
    // rule reading the message instead of the profile would fail the first row.
    Publish(c.event, c.level - 1);
    AnsweredRateUsScreen* dialog = OpenDialog();
    EXPECT_EQ(dialog != nullptr, c.opens);
    EXPECT_EQ(PipelineIdle(), !c.opens);
    // Frees the pipeline for the next row. The put-off this adds does no harm, as each row sets
    // the counters again.
    if (dialog) AnswerAndClose(*dialog, CloseState::RateUsLater, 0);
    EXPECT_TRUE(PipelineIdle());
  }
  EXPECT_TRUE(Failures.empty());
}

TEST_F(RateUsRuleTest, TheAnswerIsCountedSavedAndFourOrFiveStarsOpenTheStore) {
  struct Case {
    CloseState state;
    int stars;
    int rated, putOffs;
    bool storeOpened;
  };
  // Stars count only with RateUsClicked: putting off with five stars still adds a put-off and
  // opens nothing. Among clicks, three stars are recorded as rated without the store, while four
  // open it.
  const Case cases[] = {
      {CloseState::RateUsLater, 0, 0, 1, false},   {CloseState::RateUsLater, 5, 0, 1, false},
      {CloseState::RateUsClicked, 1, 1, 0, false}, {CloseState::RateUsClicked, 3, 1, 0, false},
      {CloseState::RateUsClicked, 4, 1, 0, true},  {CloseState::RateUsClicked, 5, 1, 0, true},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.state)) + " with " + std::to_string(c.stars) + " stars");
    // Clears the opened addresses, so the exact comparison below sees this row's alone.
    Application::Reset();
    Data().CurrentLevelID = 6;
    Data().RateUsDialogRated = Data().RateUsDialogShowCount = 0;
    Profile->SessionData = SessionData();
    SetSessionSeconds(200);
    Publish(Event::Won, 5);
    AnsweredRateUsScreen* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    AnswerAndClose(*dialog, c.state, c.stars);
    EXPECT_EQ(Data().RateUsDialogRated, c.rated);
    EXPECT_EQ(Data().RateUsDialogShowCount, c.putOffs);
    EXPECT_EQ(Profile->SessionData.GetScreenShowedCount(KeyOf<RateUsScreen>()), 1);
    // A second profile loads from the temporary data folder, which proves that the answer was
    // written out and not just changed in memory.
    User stored;
    stored.OnStart();
    EXPECT_EQ(stored.Data.CommonData->RateUsDialogRated, c.rated);
    EXPECT_EQ(stored.Data.CommonData->RateUsDialogShowCount, c.putOffs);
    EXPECT_EQ(Application::OpenedUrls(),
              c.storeOpened ? std::vector<std::string>{STORE_URL} : std::vector<std::string>{});
    // Shown once this run: the next win passes it by.
    Publish(Event::Won, 6);
    // After a put-off the rated flag is still 0 and there is just one put-off, so it is the
    // session's show count that refuses here.
    EXPECT_EQ(OpenDialog(), nullptr);
  }
}

TEST_F(RateUsRuleTest, ADeInitializedServiceNoLongerListens) {
  Start();
  Data().CurrentLevelID = 5;
  // Level and time would let the dialog open, which leaves DeInitialize as the one reason that it
  // does not.
  SetSessionSeconds(300);
  Service->DeInitialize();
  Publish(Event::Won, 4);
  EXPECT_EQ(OpenDialog(), nullptr);
  EXPECT_TRUE(PipelineIdle());
}

struct MissingDialogCase {
  const char* name;
  const char* dialogTemplate;  // empty: the shipped screen settings
  bool withHolder;
  const char* warning;  // nullptr: none
  // True if each win also sends a failure to the task failure handler, besides the logged warning.
  bool reportedByHolder;
};

class RateUsMissingDialogTest : public RateUsRuleTest,
                                public ::testing::WithParamInterface<MissingDialogCase> {};

// The command finishes on every path: a later win is processed again instead of queuing behind it.
TEST_P(RateUsMissingDialogTest, IsReportedAndThePipelineGoesOn) {
  const MissingDialogCase& c = GetParam();
  RecordingLogSink log;
  Start(c.dialogTemplate, c.withHolder);
  Data().CurrentLevelID = 5;
  // The second win shows that the first left nothing running and that a failed opening does not
  // use up the one showing per run.
  for (int win = 0; win < 2; ++win) {
    SetSessionSeconds(300);
    Publish(Event::Won, 4);
    EXPECT_EQ(OpenDialog(), nullptr);
    if (Harness) Harness->RunFrames(2);
    // With no holder no frames have run by now, so in that case the command must finish within
    // Publish itself.
    EXPECT_TRUE(PipelineIdle()) << "win " << win;
  }
  // One warning per win, so an exact count also catches a command that warns twice or stops after
  // the first win.
  EXPECT_EQ(log.Count(LogLevel::Warning), c.warning ? 2 : 0);
  if (c.warning) {
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
  }
  EXPECT_EQ(Failures.size(), c.reportedByHolder ? 2u : 0u);
  EXPECT_EQ(Data().RateUsDialogRated + Data().RateUsDialogShowCount, 0);
  EXPECT_EQ(Profile->SessionData.GetScreenShowedCount(KeyOf<RateUsScreen>()), 0);
  EXPECT_TRUE(Application::OpenedUrls().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RateUsMissingDialogTest,
    ::testing::Values(MissingDialogCase{"ShippedSettingsNameATemplateNotYetBuilt", "", true,
                                        ShowRateUsCommand::NO_RATE_US_SCREEN, false},
                      MissingDialogCase{"TemplateWithoutTheDialog", BROKEN_TEMPLATE, true,
                                        ShowRateUsCommand::RATE_US_NOT_SHOWN, true},
                      MissingDialogCase{"NoScreenHolder", TEST_TEMPLATE, false, nullptr, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The parameter is true when the service is destroyed before the scene, and false when the screens
// go first.
class RateUsShutdownTest : public RateUsRuleTest, public ::testing::WithParamInterface<bool> {};

// Leaving the scene with the dialog open, the service or the screens going first: nothing freed is
// touched later, and nothing is recorded for a dialog nobody answered.
TEST_P(RateUsShutdownTest, WithTheDialogOpenTouchesNothingFreed) {
  bool serviceFirst = GetParam();
  Start();
  Data().CurrentLevelID = 5;
  SetSessionSeconds(300);
  Publish(Event::Won, 4);
  ASSERT_NE(OpenDialog(), nullptr);
  // The harness refers to the holder, so it goes before the scene that owns the holder is
  // unloaded.
  Harness.reset();
  if (serviceFirst) Service.reset();
  SceneManager::UnloadScene(SceneManager::FindScene("Main"));
  // The scene owned the holder; clearing the raw pointer keeps later helpers from following it.
  Holder = nullptr;
  // Gives tasks still waiting on the dialog frames in which to resume, where a use of freed
  // objects would show.
  for (int i = 0; i < 5; ++i) FrameLoop::Frame(1.0f / 60);
  if (!serviceFirst) {
    // The dialog's wait ended with the screens: the command finished without an answer.
    EXPECT_TRUE(PipelineIdle());
    Service.reset();
  }
  Publish(Event::Won, 4);  // nobody listens any more
  for (int i = 0; i < 5; ++i) FrameLoop::Frame(1.0f / 60);
  EXPECT_EQ(Data().RateUsDialogRated + Data().RateUsDialogShowCount, 0);
  EXPECT_EQ(Profile->SessionData.GetScreenShowedCount(KeyOf<RateUsScreen>()), 0);
}

INSTANTIATE_TEST_SUITE_P(Order, RateUsShutdownTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "ServiceFirst" : "ScreensFirst"; });

}  // namespace
