/*
 * Runs the real asset loader behind a screen holder, from a settings lookup through a registered
 * template to a screen instance on the stack. The settings map screen class names to template
 * paths, and the fixture fills them with one good entry and several broken ones. Failures are
 * observed in two places: error lines in a log sink, and exceptions that reach the task failure
 * handler. The last test leaves the holder aside and checks how a shared asset reference counts
 * its users.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "StubScreens.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/loop/Time.h"
#include "platform/objects/Scene.h"
#include "platform/tasks/TaskFailures.h"
#include "platform/tasks/TaskScheduler.h"
#include "screens/AssetLoadExtensions.h"
#include "screens/AssetReferenceAuto.h"
#include "screens/IScreenSettingsLoader.h"
#include "screens/ScreenAssetLoader.h"

using namespace Ostrel::Framework;
using namespace Ostrel::Framework::Testing;

namespace {

class MapSettings final : public IScreenSettingsLoader {
 public:
  // The transparent comparator std::less<> lets find() take a string_view without building a
  // std::string first.
  std::map<std::string, std::string, std::less<>> Paths;
  // The result points into the map, so it holds until that entry is erased. No entry gives null,
  // while an entry with an empty path gives a pointer to an empty string; the loader has to cope
  // with both.
  const std::string* GetScreenAsset(std::string_view screenClass) const override {
    auto found = Paths.find(screenClass);
    return found == Paths.end() ? nullptr : &found->second;
  }
};

class ScreenAssetLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    // The log is shared by the stub screens of all tests, so lines from an earlier test would
    // spoil the exact comparisons.
    g_Log.clear();
    m_Previous = TaskFailures::SetHandler(
        [this](std::exception_ptr e) { failures.push_back(TaskFailures::Describe(e)); });
    // The counter goes up each time the template is built, which tells a reused instance from a
    // second one.
    ObjectTemplate::Register("Screens/TestA", [this](SceneObject& root) {
      ++builds;
      root.AddComponent<RectTransform>()->StretchToParent();
      root.AddComponent<A>();
      CreateUiObject("Widget", &root)->GetSceneObject().AddComponent<LogWidget>()->Tag = "AW";
    });
    ObjectTemplate::Register("Screens/Empty", [](SceneObject& root) { root.AddComponent<RectTransform>(); });
    // A is complete, B's template lacks the B component, C has an empty path, and D is left out on
    // purpose for the missing entry case.
    settings.Paths = {{"A", "Screens/TestA"}, {"B", "Screens/Empty"}, {"C", ""}};

    DisplayArea* area = DisplayArea::Create("Screens", {1080, 1920});
    holder = SceneObject::Create("Holder")->AddComponent<LogHolder>();
    holder->SetScreenRoot(RectTransform::Of(&area->GetSceneObject()));
    holder->SetInputBlockerRoot(RectTransform::Of(&area->GetSceneObject()));
    // The blocker is created under the same area as the screens, so that area has one child before
    // any screen is shown.
    holder->Initialize(context, std::make_unique<ScreenAssetLoader>(&settings),
                       InputBlocker::Create(RectTransform::Of(&area->GetSceneObject())));
    harness = std::make_unique<ScreenTestHarness>(*holder);
  }
  void TearDown() override {
    TaskScheduler::Reset();
    SceneManager::Reset();
    AssetDatabase::Reset();
    TaskFailures::SetHandler(m_Previous);
  }

  GameContext context;
  // The loader is given this object's address, so it has to outlive the holder; TearDown resets
  // the scenes before the fixture's members are destroyed.
  MapSettings settings;
  LogHolder* holder = nullptr;
  std::unique_ptr<ScreenTestHarness> harness;
  std::vector<std::string> failures;
  int builds = 0;

 private:
  TaskFailures::Handler m_Previous;
};

TEST_F(ScreenAssetLoaderTest, ScreensComeFromTheirTemplatesOnceUnderTheArea) {
  auto* operation = holder->Show(A::ID);
  A* view = harness->RunUntilShown(operation);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetSceneObject().Parent(), &holder->GetTransform()->GetSceneObject());
  EXPECT_TRUE(view->GetSceneObject().ActiveInHierarchy());
  EXPECT_EQ(g_Log, (std::vector<std::string>{"A.Setup", "AW.Setup", "A.Show(1)", "AW.Show(1)",
                                             "A.StackChange(1,0)", "A.FadeIn", "Holder.TopChanged(-,A)"}));
  EXPECT_EQ(builds, 1);
  // A is already on top, so the same view comes back and the build count stays at 1.
  EXPECT_EQ(harness->RunUntilShown(holder->Show(A::ID)), view);
  EXPECT_EQ(builds, 1);
  EXPECT_TRUE(failures.empty());
}

TEST_F(ScreenAssetLoaderTest, MissingReferencesAndComponentsAreLoggedAndTheShowFails) {
  struct Case {
    const char* name;
    std::function<IScreenOperation<>*(IScreenHolder&)> show;
    std::vector<std::string> errors;
  };
  // Each case lists the error lines that must appear; other lines may be logged as well.
  const Case cases[] = {
      {"no entry",
       [](IScreenHolder& h) { return h.Show(D::ID); },
       {"Template reference doesn't have data for Ostrel::Framework::Testing::D",
        "Template loading Failed for Ostrel::Framework::Testing::D"}},
      {"empty entry",
       [](IScreenHolder& h) { return h.Show(C::ID); },
       {"Template reference doesn't have data for Ostrel::Framework::Testing::C"}},
      {"template without the screen",
       [](IScreenHolder& h) { return h.Show(B::ID); },
       {"Template doesn't have component Ostrel::Framework::Testing::B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new sink for each case, and the cleared failures below, keep one case from passing on the
    // errors of another.
    RecordingLogSink log;
    failures.clear();
    c.show(*holder);
    ASSERT_TRUE(harness->RunUntilIdle());
    for (const std::string& error : c.errors) EXPECT_TRUE(log.Contains(LogLevel::Error, error)) << error;
    // One failed show gives one reported failure, however many error lines it logs: the first case
    // expects two lines and still one failure.
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_TRUE(holder->StackTypes().empty());
  }
  // Nothing of the failed instance is left under the display area.
  EXPECT_EQ(holder->GetTransform()->GetSceneObject().ChildCount(), 1u);  // the input blocker
}

TEST_F(ScreenAssetLoaderTest, AReferenceCountsItsUsersAndTheLastReleasesTheAsset) {
  AssetReferenceAuto reference("Screens/TestA");
  Task<ObjectTemplate*> first = AssetLoadExtensions::LoadTemplateWithComponent<A>(&reference);
  Task<ObjectTemplate*> second = AssetLoadExtensions::LoadTemplateWithComponent<A>(&reference);
  // Both users count from the moment they ask, before the load has finished.
  EXPECT_EQ(reference.LoadsInFlight(), 2);
  ASSERT_TRUE(harness->RunUntil([&] { return first.IsCompleted() && second.IsCompleted(); }));
  ASSERT_NE(first.Result(), nullptr);
  EXPECT_EQ(first.Result(), second.Result());
  EXPECT_EQ(reference.References(), 2);
  EXPECT_EQ(reference.LoadsInFlight(), 0);
  EXPECT_TRUE(reference.IsLoaded());
  // Two users hold the asset: the first unload takes the count from 2 to 1 and keeps the
  // operation, the second takes it to 0 and lets it go.
  reference.UnloadAsset();
  EXPECT_TRUE(reference.HasOperation());
  reference.UnloadAsset();
  EXPECT_FALSE(reference.HasOperation());
  EXPECT_FALSE(reference.IsLoaded());
}

}  // namespace
