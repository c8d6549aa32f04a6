#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/Context.h"
#include "core/LoadSceneJob.h"
#include "core/LoadingService.h"
#include "core/ServiceManager.h"
#include "core/UnloadSceneJob.h"
#include "platform/loop/FrameLoop.h"
#include "platform/objects/Scene.h"
#include "platform/objects/SceneObject.h"
#include "platform/tasks/TaskFailures.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/tasks/Wait.h"
#include "platform/text/Log.h"

using namespace Ostrel::Framework;

namespace {

class RecordingProgress final : public IProgressInfo {
 public:
  void OnProgressChange(float progress) override { Values.push_back(progress); }
  std::vector<float> Values;
};

// What the loading sequence did, in order, with the bar's readings among the steps. Readings are kept
// when they change and fall on a whole eighth (the in-between values of a scene load depend on the
// engine's load steps).
struct Trace final : IProgressInfo {
  std::vector<std::string> Lines;
  std::vector<float> Values;
  void Add(const std::string& line) { Lines.push_back(line); }
  void OnProgressChange(float progress) override {
    bool changed = Values.empty() || Values.back() != progress;
    Values.push_back(progress);
    float eighths = progress * 8;
    if (changed && eighths == std::floor(eighths))
      Add("bar " + std::to_string(static_cast<int>(eighths)) + "/8");
  }
};
Trace* g_Trace = nullptr;

// A scene component whose steps each take a frame. The loading scene's one drives the bar, as the
// real loading scene does.
class TraceScene final : public Component, public IScene {
  OSTREL_KEYS(TraceScene, Component)
 public:
  explicit TraceScene(std::string name, bool holdsBar = false)
      : m_Name(std::move(name)), m_HoldsBar(holdsBar) {}
  IContext* GetContext() override { return m_Context; }
  Task<> Init(IContext& gameContext) override {
    g_Trace->Add(m_Name + ".Init");
    m_Context = &gameContext;
    if (m_HoldsBar) gameContext.Locator()->Get<LoadingService>()->RegisterProgressbar(g_Trace);
    co_await Wait::NextFrame();
  }
  Task<> StartScene() override {
    g_Trace->Add(m_Name + ".StartScene");
    co_await Wait::NextFrame();
  }
  Task<> FinishScene() override {
    g_Trace->Add(m_Name + ".FinishScene");
    if (m_HoldsBar) m_Context->Locator()->Get<LoadingService>()->RegisterProgressbar(nullptr);
    m_Context = nullptr;
    co_await Wait::NextFrame();
  }

 private:
  std::string m_Name;
  bool m_HoldsBar;
  IContext* m_Context = nullptr;
};

class TraceServiceManager final : public ServiceManager {
 public:
  using ServiceManager::ServiceManager;
  void SceneInitialized(IScene* currentScene) override {
    auto* component = dynamic_cast<Component*>(currentScene);
    g_Trace->Add("SceneInitialized " + (component ? component->GetSceneObject().Name() : std::string("?")));
  }
  void SceneStarted() override { g_Trace->Add("SceneStarted"); }
};

void BuildTraceScene(const std::string& name, bool holdsBar) {
  SceneManager::RegisterScene(name, [name, holdsBar](Scene&) {
    g_Trace->Add("build " + name);
    SceneObject::Create("ignored root");  // the component is looked for on every root, in order
    SceneObject::Create(name)->AddComponent<TraceScene>(name, holdsBar);
  });
}

class LoadingServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_Trace = &m_Trace;
    TaskFailures::ResetCount();
    BuildTraceScene("InitScene", false);
    BuildTraceScene("LoadingScene", true);
    BuildTraceScene("MainScene", false);
    m_Context.SetLocator(&m_Manager);
    std::vector<Object*> services = {&m_Service};
    m_Manager.Register(services);
    m_Manager.Initialize();
    SceneManager::LoadScene("InitScene", LoadSceneMode::Single);
  }
  void TearDown() override {
    TaskScheduler::Reset();
    SceneManager::Reset();
    g_Trace = nullptr;
  }

  Trace m_Trace;
  GameContext m_Context;
  TraceServiceManager m_Manager{m_Context};
  LoadingService m_Service{m_Manager};
};

TEST_F(LoadingServiceTest, StartUpGoesThroughTheLoadingSceneToTheMainScene) {
  Task<> run = m_Service.LoadToMainFirst();
  ASSERT_TRUE(FrameLoop::RunUntil([&] { return run.IsCompleted(); }, 0.02f, 200));
  run.Result();
  // The bar reads 0 once the loading scene starts (job 3), 3/8 when the target scene is built (job 5
  // done), 6/8 when it is initialised (job 6 done) and 1 when the loading scene is finished (job 8 done).
  // The bar reads 0 while the loading scene starts (job 3), 3/8 after the old scene is unloaded (job 5),
  // 6/8 once the target scene is loaded (job 6) and 1 once it has started (job 8).
  EXPECT_EQ(m_Trace.Lines, (std::vector<std::string>{
                               "build InitScene",
                               "InitScene.Init",
                               "SceneInitialized InitScene",
                               "InitScene.StartScene",
                               "SceneStarted",
                               "build LoadingScene",
                               "LoadingScene.Init",
                               "bar 0/8",
                               "SceneInitialized LoadingScene",
                               "LoadingScene.StartScene",
                               "SceneStarted",
                               "bar 1/8",
                               "InitScene.FinishScene",
                               "bar 2/8",
                               "bar 3/8",
                               "build MainScene",
                               "bar 6/8",
                               "MainScene.Init",
                               "SceneInitialized MainScene",
                               "bar 7/8",
                               "MainScene.StartScene",
                               "SceneStarted",
                               "bar 8/8",
                               "LoadingScene.FinishScene",
                           }));
  for (std::size_t i = 1; i < m_Trace.Values.size(); ++i)
    EXPECT_LE(m_Trace.Values[i - 1], m_Trace.Values[i]) << "at report " << i;
  ASSERT_EQ(SceneManager::LoadedScenes().size(), 1u);
  EXPECT_EQ(SceneManager::ActiveScene(), SceneManager::FindScene("MainScene"));
  EXPECT_EQ(m_Service.CurrentSceneLoadContext().Scene.Get(), SceneManager::FindScene("MainScene"));
  EXPECT_EQ(TaskFailures::Count(), 0);
}

TEST_F(LoadingServiceTest, MissingSceneComponentEndsTheSequenceAsAnUnobservedFailure) {
  SceneManager::RegisterScene("MainScene", [](Scene&) { SceneObject::Create("no scene component"); });
  RecordingLogSink log;
  TaskFailures::Handler previous = TaskFailures::SetHandler([](std::exception_ptr) {});
  m_Service.LoadToMainFirst().Forget();
  FrameLoop::RunUntil([] { return TaskFailures::Count() > 0; }, 0.02f, 200);
  TaskFailures::SetHandler(previous);
  EXPECT_EQ(TaskFailures::Count(), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene object is missing in scene"));
  // Jobs 8-11 never ran: the loading scene was not finished nor unloaded.
  EXPECT_EQ(m_Trace.Lines.back(), "bar 6/8");
  EXPECT_EQ(std::count(m_Trace.Lines.begin(), m_Trace.Lines.end(), "LoadingScene.FinishScene"), 0);
  EXPECT_NE(SceneManager::FindScene("LoadingScene"), nullptr);
}

TEST_F(LoadingServiceTest, SceneJobsWithNothingToWaitForCompleteAtOnce) {
  RecordingProgress progress;
  JobLoadContext empty;
  UnloadSceneJob unload(empty, LoadSceneMode::Additive, true, false, 1);
  unload.SetProgressInfo(&progress);
  Task<> unloading = unload.Execute();
  EXPECT_TRUE(unloading.IsSucceeded());
  EXPECT_EQ(progress.Values, (std::vector<float>{1}));

  progress.Values.clear();
  JobLoadContext loaded;
  LoadSceneJob load("MainScene", loaded, LoadSceneMode::Additive, false, true, 1);
  load.SetProgressInfo(&progress);
  Task<> loading = load.Execute();  // the loaded notification arrives inside the load call
  EXPECT_TRUE(loading.IsSucceeded());
  EXPECT_EQ(progress.Values, (std::vector<float>{0, 1}));
  EXPECT_EQ(loaded.Scene.Get(), SceneManager::FindScene("MainScene"));
  EXPECT_EQ(SceneManager::ActiveScene(), loaded.Scene.Get());
}

}  // namespace
