/*
 * Drives scene loads and unloads through SceneManager and checks the order in which objects,
 * listeners and tasks hear of them. The fixture registers a small scene and two listeners; these
 * and the Marker component append to one shared event list, which the tests compare as a whole.
 * Asynchronous operations move forward when a test runs FrameLoop::Frame, so the expected frame
 * numbers count those calls. The last test applies the same stepping to the release of assets.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/loop/FrameLoop.h"
#include "platform/loop/Time.h"
#include "platform/objects/Memory.h"
#include "platform/objects/Scene.h"
#include "platform/objects/SceneObject.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/text/Log.h"

using namespace Ostrel::Framework;

namespace {

std::vector<std::string> g_Events;

class Marker : public Component {
  OSTREL_KEYS(Marker, Component)
 protected:
  void OnDestroy() override { g_Events.push_back("destroyed " + GetSceneObject().Name()); }
};

class SceneLoadTest : public ::testing::Test {
 protected:
  // The event list, the clock and the failure count outlive a test, so they start afresh here; the
  // expected frame numbers rely on a count from 0.
  void SetUp() override {
    g_Events.clear();
    Time::Reset();
    TaskFailures::ResetCount();
    SceneManager::RegisterScene("Level", [](Scene&) {
      // No scene given: the object goes into the scene being built, not the active one.
      SceneObject::Create("Board")->AddComponent<Marker>();
      SceneObject::Create("Hud");
    });
    SceneManager::AddLoadedListener([](Scene* s, LoadSceneMode mode) {
      g_Events.push_back("loaded " + s->Name() + (mode == LoadSceneMode::Additive ? " additive" : " single") +
                         " at " + std::to_string(Time::FrameCount()));
    });
    SceneManager::AddUnloadedListener([](Scene* s) {
      g_Events.push_back("unloaded " + s->Name() + " at " + std::to_string(Time::FrameCount()) + " with " +
                         std::to_string(s->RootCount()) + " roots");
    });
  }
  void TearDown() override {
    TaskScheduler::Reset();
    SceneManager::Reset();
    Time::Reset();
  }
};

std::vector<std::string> RootNames(const Scene* scene) {
  std::vector<std::string> names;
  for (SceneObject* root : scene->RootObjects()) names.push_back(root->Name());
  return names;
}

TEST_F(SceneLoadTest, AsyncAdditiveLoadAndUnloadReportProgressAndNotify) {
  Scene* first = SceneManager::CreateScene("InitScene");
  AsyncOperationRef load = SceneManager::LoadSceneAsync("Level", LoadSceneMode::Additive);
  Task<> loaded = load->Completion();
  // Progress is sampled before the first frame and after each of two: 0, 0.5, 1. At 0.5 the scene
  // can't be found by name yet, so a half-finished load stays hidden from callers.
  std::vector<float> progress{load->Progress()};
  for (int i = 0; i < 2; ++i) {
    FrameLoop::Frame(0.1f);
    progress.push_back(load->Progress());
    if (i == 0) {
      EXPECT_EQ(SceneManager::FindScene("Level"), nullptr);
    }
  }
  EXPECT_EQ(progress, (std::vector<float>{0, 0.5f, 1}));
  EXPECT_TRUE(load->IsDone());
  EXPECT_TRUE(loaded.IsSucceeded());
  Scene* level = SceneManager::FindScene("Level");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(RootNames(level), (std::vector<std::string>{"Board", "Hud"}));
  EXPECT_TRUE(RootNames(first).empty());
  EXPECT_EQ(SceneManager::ActiveScene(), first);  // additive leaves the active scene

  // Handles taken before the unload turn false once their target is destroyed, which the raw
  // pointers can't show.
  ObjectRef<SceneObject> board = level->RootObjects()[0];
  ObjectRef<Scene> levelRef = level;
  AsyncOperationRef unload = SceneManager::UnloadSceneAsync(level);
  EXPECT_EQ(unload->Progress(), 0);
  FrameLoop::Frame(0.1f);
  EXPECT_TRUE(unload->IsDone());
  EXPECT_FALSE(board);
  EXPECT_FALSE(levelRef);
  EXPECT_EQ(SceneManager::FindScene("Level"), nullptr);
  EXPECT_EQ(g_Events, (std::vector<std::string>{"loaded Level additive at 2", "destroyed Board",
                                                "unloaded Level at 3 with 0 roots"}));
  EXPECT_THROW(SceneManager::UnloadSceneAsync(level), std::invalid_argument);
}

TEST_F(SceneLoadTest, SingleLoadReplacesScenesButKeepsSurvivorsAndRestartsLevelTime) {
  SceneManager::CreateScene("Old");
  SceneObject* keeper = SceneObject::Create("Game");
  // Moves the object out of Old into the persistent scene. That is why Old unloads with 0 roots,
  // and why the count of loaded scenes below is 1: the persistent scene is not in it.
  SceneManager::KeepAcrossScenes(keeper);
  SceneObject::Create("Leftover")->AddComponent<Marker>();
  FrameLoop::Frame(0.25f);
  FrameLoop::Frame(0.25f);
  EXPECT_DOUBLE_EQ(Time::TimeSinceLevelLoad(), 0.5);

  Scene* level = SceneManager::LoadScene("Level");  // at once, notified inside the call
  // The old scene goes first: its object, then its notice, then the notice of the new one. Both
  // notices carry frame 2 because no frame runs during the call.
  EXPECT_EQ(g_Events, (std::vector<std::string>{"destroyed Leftover", "unloaded Old at 2 with 0 roots",
                                                "loaded Level single at 2"}));
  EXPECT_EQ(SceneManager::LoadedScenes().size(), 1u);
  EXPECT_EQ(SceneManager::ActiveScene(), level);
  EXPECT_EQ(keeper->GetScene(), SceneManager::PersistentScene());
  EXPECT_DOUBLE_EQ(Time::TimeSinceLevelLoad(), 0);
  FrameLoop::Frame(0.25f);
  EXPECT_DOUBLE_EQ(Time::TimeSinceLevelLoad(), 0.25);
}

TEST_F(SceneLoadTest, UnknownNamesAndFailingBuildersFailTheLoad) {
  RecordingLogSink log;
  // An unknown name is refused in the call itself, so there is no operation to wait for. A builder
  // that throws shows up later, through the operation's task.
  EXPECT_THROW(SceneManager::LoadSceneAsync("Nowhere"), std::invalid_argument);
  SceneManager::RegisterScene("Broken", [](Scene&) {
    SceneObject::Create("Half")->AddComponent<Marker>();
    throw std::runtime_error("template missing");
  });
  AsyncOperationRef load = SceneManager::LoadSceneAsync("Broken", LoadSceneMode::Additive);
  Task<> done = load->Completion();
  FrameLoop::Frame(0.1f);
  FrameLoop::Frame(0.1f);
  // IsDone is true after a failure as well; the task tells success from failure.
  EXPECT_TRUE(load->IsDone());
  EXPECT_TRUE(done.IsFailed());
  EXPECT_THROW(done.Result(), std::runtime_error);
  EXPECT_EQ(SceneManager::FindScene("Broken"), nullptr);  // the half-built scene is gone
  EXPECT_EQ(g_Events, (std::vector<std::string>{"destroyed Half", "unloaded Broken at 2 with 0 roots"}));
  // The engine's own load task, which nobody awaits, reports it too.
  EXPECT_EQ(TaskFailures::Count(), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "template missing"));
}

TEST_F(SceneLoadTest, ReleaseUnusedAssetsRunsOneReleaserPerFrame) {
  std::vector<long> ran;
  int collected = 0;
  int a = Memory::AddAssetReleaser([&] { ran.push_back(Time::FrameCount()); });
  int b = Memory::AddAssetReleaser([&] { ran.push_back(Time::FrameCount()); });
  int c = Memory::AddCollector([&] { ++collected; });
  Memory::CollectGarbage();
  EXPECT_EQ(collected, 1);
  AsyncOperationRef release = Memory::ReleaseUnusedAssets();
  FrameLoop::Frame(0.1f);
  EXPECT_FLOAT_EQ(release->Progress(), 0.5f);
  FrameLoop::Frame(0.1f);
  EXPECT_TRUE(release->IsDone());
  EXPECT_EQ(ran, (std::vector<long>{1, 2}));
  // The callbacks capture locals of this test by reference, so they must be removed before it
  // returns.
  Memory::Remove(a);
  Memory::Remove(b);
  Memory::Remove(c);
  // With no releaser left the operation still takes one frame and is not done yet on return.
  AsyncOperationRef none = Memory::ReleaseUnusedAssets();
  EXPECT_FALSE(none->IsDone());
  FrameLoop::Frame(0.1f);
  EXPECT_TRUE(none->IsDone());
  EXPECT_EQ(ran.size(), 2u);
}

}  // namespace
