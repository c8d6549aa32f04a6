/*
 * Builds a GameScreenHolder in a scene and checks its parts, its layout around an ad banner and
 * what it does once no screen is left. The fixture sets it up with an empty context, and without
 * screen settings, so showing a dialog fails in a way the last test can observe.
 */
#include <gtest/gtest.h>

#include "core/Context.h"
#include "core/DependencyLocator.h"
#include "gui/GameScreenHolder.h"
#include "gui/ScreenHolderSetUp.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/objects/Scene.h"
#include "platform/tasks/TaskFailures.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/text/Log.h"
#include "screens/ScreenLoadingOverlay.h"
#include "screens/ScreenTestHarness.h"

using namespace Ostrel::Framework;
using namespace Ostrel::Game;

namespace {

class GameScreenHolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterScreenLoadingOverlayTemplate();
    scene = SceneManager::CreateScene("Main");
    SceneManager::CreateScene("Other");  // the holder is built in its own scene, not the active one
    holder = BuildScreenHolder<GameScreenHolder>("GameScreenHolder", *scene);
    holder->Initialize(context);
  }
  void TearDown() override {
    // Pending tasks are dropped first, before the scene objects they may still refer to are
    // destroyed.
    TaskScheduler::Reset();
    SceneManager::Reset();
    AssetDatabase::Reset();
  }

  GameContext context;
  Scene* scene = nullptr;
  GameScreenHolder* holder = nullptr;
};

TEST_F(GameScreenHolderTest, BuiltInItsSceneWithBlockerAndLoadingOverlay) {
  EXPECT_EQ(holder->GetTransform()->GetSceneObject().GetScene(), scene);
  EXPECT_FALSE(holder->m_InputBlocker->IsBlocking());
  SceneObject* overlay = holder->GetTransform()->GetSceneObject().GetChild(0);
  ASSERT_NE(overlay->GetComponent<ScreenLoadingOverlay>(), nullptr);
  EXPECT_FALSE(overlay->ActiveSelf());

  DependencyLocator<Object> locator(true);
  locator.Register(holder);
  // Registered by its concrete class, the holder is also found through its interface.
  EXPECT_EQ(locator.Get<IScreenHolder>(), holder);
}

TEST_F(GameScreenHolderTest, BannerRaisesTheScreensAndSizesItsBackground) {
  holder->SetBanner(120);
  // The banner takes its height from the bottom of the 1080 x 1920 area: 1920 - 120 = 1800,
  // starting at 120.
  EXPECT_EQ(holder->GetTransform()->GetRect(), (UiRect{0, 120, 1080, 1800}));
  EXPECT_EQ(holder->m_BannerBackground->GetRect(), (UiRect{0, 0, 1080, 120}));
  holder->SetBanner(0);
  EXPECT_EQ(holder->GetTransform()->GetRect(), (UiRect{0, 0, 1080, 1920}));
  EXPECT_EQ(holder->m_BannerBackground->GetRect().height, 0);
}

TEST_F(GameScreenHolderTest, ClosingTheLastScreenAsksForTheQuitConfirmation) {
  // Without screen settings the dialog has no template: the failed show names the screen it was for.
  std::vector<std::string> failures;
  auto previous =
      TaskFailures::SetHandler([&](std::exception_ptr e) { failures.push_back(TaskFailures::Describe(e)); });
  ScreenTestHarness harness(*holder);
  ASSERT_TRUE(harness.RunUntilDone(holder->Close(KeyOf<ScreenLoadingOverlay>())));
  // The close succeeds, and the failed show of the dialog reaches the handler separately. It must
  // arrive before the old handler is restored, as this one writes to a local list.
  harness.RunUntilIdle();
  TaskFailures::SetHandler(previous);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("ExitScreen"), std::string::npos) << failures[0];
}

}  // namespace
