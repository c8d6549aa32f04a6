#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../cli/RunCli.h"
#include "../platform/TempDataFolder.h"
#include "game/GameBase.h"
#include "game/GameScenes.h"
#include "game/LifecycleTrace.h"
#include "game/LoadingScene.h"
#include "game/MainScene.h"
#include "game/SettingsManager.h"
#include "gameplay/CameraController.h"
#include "gameplay/LevelPlayer.h"
#include "graph/GeneralSettings.h"
#include "gui/GameScreenHolder.h"
#include "gui/IBoostScreens.h"
#include "gui/ProgressBarWidget.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/input/Input.h"
#include "platform/loop/Application.h"
#include "platform/loop/FrameLoop.h"
#include "platform/objects/Scene.h"
#include "platform/objects/SceneObject.h"
#include "platform/render/OrthographicCamera.h"
#include "platform/tasks/TaskFailures.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/text/Log.h"
#include "platform/ui/DisplayArea.h"
#include "services/AnalyticsService.h"

using namespace Ostrel::Framework;
using namespace Ostrel::Game;

namespace {

constexpr float STEP = 1.f / 60;

// The start-up of the real game on the headless backend, recording the lifecycle trace and the
// scene loads and unloads in one list.
class StartUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AssetDatabase::SetRoot(std::filesystem::path(KORVANE_SOURCE_DIR) / "assets");
    TaskFailures::ResetCount();
    LifecycleTrace::SetSink([this](const std::string& line) {
      Trace.push_back(line.substr(line.find(": ") + 2));
      if (OnLine) OnLine(Trace.back());
    });
    m_Loaded = SceneManager::AddLoadedListener(
        [this](Ostrel::Framework::Scene* s, LoadSceneMode) { Trace.push_back("scene loaded " + s->Name()); });
    m_Unloaded = SceneManager::AddUnloadedListener(
        [this](Ostrel::Framework::Scene* s) { Trace.push_back("scene unloaded " + s->Name()); });
    RegisterGameScenes();
  }
  void TearDown() override {
    LifecycleTrace::SetSink({});
    SceneManager::RemoveLoadedListener(m_Loaded);
    SceneManager::RemoveUnloadedListener(m_Unloaded);
    TaskScheduler::Reset();
    SceneManager::Reset();
    SettingsManagerBase::Unload();
    SettingsManagerBase::UnregisterStoreType(SettingsTypeOf<SettingsManager>());  // the game registered it
    AssetDatabase::Reset();
    AssetDatabase::SetRoot({});
  }

  static float LoadingBarFill() {
    Ostrel::Framework::Scene* scene = SceneManager::FindScene(LOADING_SCENE);
    for (SceneObject* root : scene ? scene->RootObjects() : std::vector<SceneObject*>{})
      if (auto* loading = root->GetComponent<LoadingScene>()) return loading->m_ProgressBar->fillAmount();
    return -1;
  }
  static bool MainSceneStarted() {
    MainScene* scene = LoadedMainScene();
    return scene && scene->Started();
  }

  // The lines after `prefix` is stripped, for the lines that start with it, in order.
  std::vector<std::string> Subjects(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& line : Trace)
      if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
    return out;
  }
  std::size_t IndexOf(const std::string& line) const {
    for (std::size_t i = 0; i < Trace.size(); ++i)
      if (Trace[i] == line) return i;
    ADD_FAILURE() << "no trace line '" << line << "'";
    return Trace.size();
  }
  // The last progress value the bar received before the trace line at `index`.
  float ProgressBefore(std::size_t index) const {
    float last = -1;
    for (std::size_t i = 0; i < index && i < Trace.size(); ++i)
      if (Trace[i].rfind("progress ", 0) == 0) last = std::stof(Trace[i].substr(9));
    return last;
  }

  TempDataFolder Data;
  std::vector<std::string> Trace;
  std::function<void(const std::string&)> OnLine;

 private:
  int m_Loaded = 0, m_Unloaded = 0;
};

TEST_F(StartUpTest, FromTheFirstFrameToTheMainScene) {
  // The camera must stay off from the main scene's Init until the screen load has completed.
  std::vector<std::string> cameraOnTooEarly;
  std::vector<std::pair<std::string, float>> barFill;  // what the loading bar shows at scene steps
  OnLine = [&](const std::string& line) {
    if (line == "MainScene init" || line == "LoadingScene finish")
      barFill.emplace_back(line, LoadingBarFill());
    bool inMainSceneSetUp =
        line.rfind("MainScene initialised", 0) == 0 || line.rfind("MainScene start", 0) == 0;
    MainScene* scene = LoadedMainScene();
    if (inMainSceneSetUp && scene && scene->m_Camera->Enabled()) cameraOnTooEarly.push_back(line);
  };

  SceneManager::LoadScene(INIT_SCENE, LoadSceneMode::Single);
  // Registered before the first frame, in the order of the table.
  GameBase* game = nullptr;
  for (SceneObject* root : SceneManager::PersistentScene()->RootObjects())  // it survives scene changes
    if (!game) game = root->GetComponent<GameBase>();
  ASSERT_NE(game, nullptr);
  std::vector<std::string> registered;
  for (Object* service : game->Context()->Locator()->GetAll<Object>())
    registered.push_back(LifecycleTrace::NameOf(*service));
  EXPECT_EQ(registered,
            (std::vector<std::string>{"User", "DynamicFpsService", "FacebookService", "AppsFlyerService",
                                      "FirebaseService", "AudioManager", "NotificationService",
                                      "AnalyticsService", "AudioService", "LoadingService", "IdService"}));

  ASSERT_TRUE(FrameLoop::RunUntil(MainSceneStarted, STEP, 120));
  EXPECT_EQ(TaskFailures::Count(), 0);

  EXPECT_EQ(Subjects("game initialised "),
            (std::vector<std::string>{"DynamicFpsService", "FacebookService", "AppsFlyerService",
                                      "FirebaseService", "AudioManager", "NotificationService",
                                      "AnalyticsService", "AudioService", "LoadingService"}));
  EXPECT_EQ(Subjects("game start "), (std::vector<std::string>{"User", "AudioManager", "NotificationService",
                                                               "AnalyticsService", "AudioService"}));
  std::vector<std::string> ticks = Subjects("game tick ");
  ASSERT_GE(ticks.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(ticks.begin(), ticks.begin() + 3),
            (std::vector<std::string>{"User", "DynamicFpsService", "AudioManager"}));
  // The level components are lookups only: nothing in their lifecycle column.
  EXPECT_EQ(Subjects("MainScene initialised "),
            (std::vector<std::string>{"GameScreenHolder", "KeysService", "CommandService", "AdsService"}));
  EXPECT_EQ(Subjects("MainScene start "), (std::vector<std::string>{"CommandService", "AdsService"}));
  EXPECT_TRUE(cameraOnTooEarly.empty()) << cameraOnTooEarly.front();

  // The application services tick from the first frame on, while the scenes are still loading.
  std::size_t firstTick = IndexOf("game tick User");
  EXPECT_LT(firstTick, IndexOf("scene loaded LoadingScene"));
  // The main scene's services tick once it is initialised, also while its match screen is shown.
  std::size_t initialised = IndexOf("MainScene initialised AdsService");
  for (std::size_t i = 0; i < initialised; ++i)
    EXPECT_NE(Trace[i].rfind("MainScene tick", 0), 0u) << Trace[i];
  std::vector<std::string> mainTicks = Subjects("MainScene tick ");

  // The bar over the eleven jobs.
  EXPECT_EQ(ProgressBefore(IndexOf("LoadingScene start")), 0.f);
  EXPECT_EQ(ProgressBefore(IndexOf("InitScene finish")), 0.125f);
  EXPECT_EQ(ProgressBefore(IndexOf("MainScene init")), 0.75f);
  EXPECT_EQ(ProgressBefore(IndexOf("MainScene start")), 0.875f);
  EXPECT_EQ(ProgressBefore(Trace.size()), 1.f);
  EXPECT_GT(IndexOf("scene unloaded InitScene"), IndexOf("InitScene finish"));
  EXPECT_EQ(barFill, (std::vector<std::pair<std::string, float>>{{"MainScene init", 0.75f},
                                                                 {"LoadingScene finish", 1.f}}));

  // The main scene's locator: its own services first, then the application's.
  MainScene* mainScene = LoadedMainScene();
  ILocator<Object>* locator = mainScene->GetContext()->Locator();
  auto* analytics = game->Context()->Locator()->Get<AnalyticsService>();
  ASSERT_NE(analytics, nullptr);
  EXPECT_EQ(locator->Get<AnalyticsService>(), analytics);
  EXPECT_EQ(locator->Get<IScreenHolder>(), static_cast<IScreenHolder*>(mainScene->m_GameScreenHolder));
  EXPECT_EQ(locator->Get<GameScreenHolder>(), mainScene->m_GameScreenHolder);
  EXPECT_EQ(locator->Get<LevelPlayer>(), mainScene->m_LevelPlayer);
  EXPECT_NE(locator->Get<IBoostScreens>(), nullptr);
  ASSERT_NE(mainScene->m_CameraController, nullptr);
  EXPECT_EQ(locator->Get<IMatchCameraController>(),
            static_cast<IMatchCameraController*>(mainScene->m_CameraController));
  EXPECT_EQ(mainScene->m_GameScreenHolder->Analytics(), analytics);  // found during its Initialize
  EXPECT_TRUE(mainScene->m_Camera->Enabled());
  // Headless tools touch the board at the camera's screen points: the interface must cover exactly
  // that screen, or its buttons catch touches meant for nodes.
  for (DisplayArea* area : DisplayArea::ActiveAreas()) {
    Vector2 covered = area->Size() * Input::UiScale();
    EXPECT_EQ(covered.x, Application::ScreenSize().x) << area->GetSceneObject().Name();
    EXPECT_EQ(covered.y, Application::ScreenSize().y) << area->GetSceneObject().Name();
  }

  // The rest of the queue: the loading scene lets go of its bar, then goes.
  for (int i = 0; i < 10; ++i) FrameLoop::Frame(STEP);
  std::size_t finish = IndexOf("LoadingScene finish");
  EXPECT_GT(IndexOf("scene unloaded LoadingScene"), finish);
  for (std::size_t i = finish; i < Trace.size(); ++i)
    EXPECT_NE(Trace[i].rfind("progress", 0), 0u) << Trace[i];
  for (int i = 0; i < 10; ++i) mainTicks.insert(mainTicks.end(), {"KeysService", "AdsService"});
  EXPECT_EQ(Subjects("MainScene tick "), mainTicks);
  EXPECT_EQ(TaskFailures::Count(), 0);
}

TEST_F(StartUpTest, BrokenSettingsDocumentIsReportedAndItsDefaultsUsed) {
  TempDataFolder assets;  // any fresh folder will do for a copy of the content
  std::filesystem::copy(std::filesystem::path(KORVANE_SOURCE_DIR) / "assets", assets.Path() / "assets",
                        std::filesystem::copy_options::recursive);
  std::ofstream(assets.Path() / "assets/Resources/Settings/GeneralSettings.json")
      << "{\n  \"PackageName\": \"broken\"\n  \"ShowRateUsFromLevel\": 3\n}\n";
  AssetDatabase::SetRoot(assets.Path() / "assets");

  RecordingLogSink log;
  SceneManager::LoadScene(INIT_SCENE, LoadSceneMode::Single);
  ASSERT_TRUE(FrameLoop::RunUntil(MainSceneStarted, STEP, 120));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Resources/Settings/GeneralSettings.json:3:"));
  ASSERT_NE(SettingsManager::GeneralSettings(), nullptr);
  EXPECT_EQ(SettingsManager::GeneralSettings()->PackageName, "");
  EXPECT_EQ(SettingsManager::GeneralSettings()->ShowRateUsFromLevel, 5);
  ASSERT_NE(SettingsManager::AdsSettings(), nullptr);  // the other documents are read as usual
}

TEST(BootCommandTest, RunsTheStartUpAndEndsWithTheFrameOfTheMainScene) {
  TempDataFolder data;
  std::string dataDir = " --data-dir '" + data.Path().string() + "'";
  CliResult plain = RunCli("boot" + dataDir);
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.out.rfind("main scene started at frame ", 0), 0u) << plain.out;

  CliResult traced = RunCli("boot --trace" + dataDir);
  EXPECT_EQ(traced.status, 0);
  EXPECT_NE(traced.out.find("frame 0: game initialised DynamicFpsService\n"), std::string::npos);
  EXPECT_NE(traced.out.find("frame 1: game tick User\n"), std::string::npos);
  EXPECT_NE(traced.out.find(": progress 0.375\n"), std::string::npos);
  std::size_t last = traced.out.rfind('\n', traced.out.size() - 2);
  EXPECT_EQ(traced.out.substr(last + 1), plain.out);  // the same final line, and nothing after it

  CliResult cut = RunCli("boot --frames 2" + dataDir);
  EXPECT_EQ(cut.status, 1);
  EXPECT_EQ(cut.out, "");
}

}  // namespace
