/*
 * Checks the overlay that covers a screen while it loads: when it appears, how its alpha rises and
 * that it is gone once the screen is shown. The stub loader's delay in frames decides how long a
 * load lasts. ShowRecordingAlpha drives the frames and returns the alpha of those on which the
 * overlay was active, so an empty list means it was not seen at all. The last test sets a slow
 * background against a faster load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "StubScreens.h"
#include "platform/loop/FrameLoop.h"
#include "platform/loop/Time.h"
#include "platform/loop/Tween.h"
#include "platform/objects/Scene.h"
#include "platform/tasks/TaskScheduler.h"
#include "screens/ScreenLoadingOverlay.h"

using namespace Ostrel::Framework;
using namespace Ostrel::Framework::Testing;

namespace {

// A background that takes frames to render.
class SlowBackground final : public Component, public IScreenBackground {
  OSTREL_KEYS(SlowBackground, Component, IScreenBackground)
 public:
  int Frames = 0;
  int CleanUps = 0;
  void Init() override {}
  void CleanUp(ScreenType) override { ++CleanUps; }
  // The wait stands in for the rendering time, so a test can choose whether the screen or the
  // background is ready first.
  Task<> RenderBackground(ScreenType) override { co_await Wait::Frames(Frames); }
  void RenderBackgroundInstant(ScreenType) override {}
};

class ScreenLoadingOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    g_Log.clear();
    DisplayArea* area = DisplayArea::Create("Screens", {1080, 1920});
    auto* root = RectTransform::Of(&area->GetSceneObject());
    holder = SceneObject::Create("Holder")->AddComponent<LogHolder>();
    holder->SetScreenRoot(root);
    holder->SetInputBlockerRoot(root);
    auto stub = std::make_unique<StubLoader>();
    loader = stub.get();
    loader->Add<A>(false);
    holder->Initialize(context, std::move(stub), InputBlocker::Create(root));
    SceneObject* object = &CreateUiObject("Loading", &area->GetSceneObject())->GetSceneObject();
    // Builds the overlay with fading on and a fade of 0.1 s; its components are fetched only
    // afterwards, since this call adds them.
    ScreenLoadingOverlay::Build(*object, true, 0.1f);
    overlay = object->GetComponent<ScreenLoadingOverlay>();
    group = object->GetComponent<CanvasGroup>();
    harness = std::make_unique<ScreenTestHarness>(*holder);
  }
  void TearDown() override {
    TaskScheduler::Reset();
    // Running fades are stopped before the scenes with the objects they change are reset.
    Tween::KillAll();
    SceneManager::Reset();
  }

  // Shows A and records the overlay's alpha on every frame it is active, until A is shown.
  std::vector<float> ShowRecordingAlpha() {
    holder->SetLoadingOverlay(overlay);
    Task<A*> shown = holder->Show(A::ID)->WaitForShow();
    std::vector<float> alphas;
    // The limit ends the loop if the show never completes, and the check after it then fails.
    for (int i = 0; i < 200 && !shown.IsCompleted(); ++i) {
      FrameLoop::Frame(ScreenTestHarness::FRAME);
      // Sampled after the frame, so the first value already includes one step of the fade.
      if (overlay->GetSceneObject().ActiveInHierarchy()) alphas.push_back(group->Alpha);
    }
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_FALSE(overlay->GetSceneObject().ActiveInHierarchy());
    EXPECT_EQ(group->Alpha, 0);
    return alphas;
  }

  GameContext context;
  LogHolder* holder = nullptr;
  StubLoader* loader = nullptr;
  ScreenLoadingOverlay* overlay = nullptr;
  CanvasGroup* group = nullptr;
  std::unique_ptr<ScreenTestHarness> harness;
};

TEST_F(ScreenLoadingOverlayTest, FadesInWhileTheScreenLoadsThenHides) {
  // The load has to outlast the 0.1 s fade by far, so that the list holds both the rise and the
  // full alpha.
  loader->LoadFrames = 30;
  std::vector<float> alphas = ShowRecordingAlpha();
  ASSERT_GE(alphas.size(), 20u);
  EXPECT_GT(alphas.front(), 0);
  // Strictly between 0 and 1: the fade has begun on the first visible frame but has not jumped to
  // its end.
  EXPECT_LT(alphas.front(), 1);
  // A sorted list means that the alpha did not drop at any point while the overlay was up.
  EXPECT_TRUE(std::is_sorted(alphas.begin(), alphas.end()));
  EXPECT_EQ(alphas.back(), 1);  // 0.1 s of fade is long over
  // A second show needs no load, so no overlay.
  ASSERT_TRUE(harness->RunUntilDone(holder->Close(KeyOf<A>())));
  // A's instance was kept when it closed, so the show is not held up by loading and the list stays
  // empty.
  EXPECT_TRUE(ShowRecordingAlpha().empty());
}

TEST_F(ScreenLoadingOverlayTest, WithoutFadeItIsOpaqueAtOnce) {
  overlay->SetFade(false, 0.1f);
  loader->LoadFrames = 5;
  std::vector<float> alphas = ShowRecordingAlpha();
  ASSERT_FALSE(alphas.empty());
  EXPECT_TRUE(std::all_of(alphas.begin(), alphas.end(), [](float a) { return a == 1; }));
}

TEST_F(ScreenLoadingOverlayTest, NeverVisibleWhenTheScreenIsReadyBeforeTheBackground) {
  auto* background = overlay->GetSceneObject().AddComponent<SlowBackground>();
  // The background needs 20 frames and the load 5, so the screen is shown first and the overlay is
  // hidden before it was ever ready to appear.
  background->Frames = 20;
  loader->LoadFrames = 5;
  EXPECT_TRUE(ShowRecordingAlpha().empty());
  EXPECT_FALSE(overlay->IsVisible());
  // Running 30 more frames takes the background past its 20, so its late completion falls within
  // the test.
  harness->RunFrames(30);  // the background finishes after the screen: the overlay stays away
  EXPECT_FALSE(overlay->GetSceneObject().ActiveInHierarchy());
  EXPECT_EQ(background->CleanUps, 2);  // at the hide, and when the late background found it hidden
}

}  // namespace
