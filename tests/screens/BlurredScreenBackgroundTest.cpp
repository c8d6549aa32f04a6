/*
 * Checks when a dialog's blurred backdrop asks for a copy of the drawn board, when it shows that
 * copy and when it gives it back. Each test calls the background directly and moves time on with
 * Frame(), which runs one engine frame and then, if a capturer is installed, serves the copies
 * asked for. The capturer records the ids it still holds, so its list and FrameCapture's live
 * count show whether a copy was returned. The last test installs no capturer and covers the
 * headless path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/loop/FrameLoop.h"
#include "platform/loop/Time.h"
#include "platform/objects/Scene.h"
#include "platform/objects/SceneObject.h"
#include "platform/render/FrameCapture.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/ui/DisplayArea.h"
#include "platform/ui/RectTransform.h"
#include "screens/BlurredScreenBackground.h"

using namespace Ostrel::Framework;

namespace {

// Stands in for the desktop renderer: keeps every copy it is asked for until it is released.
class RecordingCapturer final : public IFrameCapturer {
 public:
  // Returning true reports the copy as taken; the id stays in Held until it is released, so a copy
  // that is not given back shows up there.
  bool Capture(std::uint32_t id) override {
    Held.push_back(id);
    return true;
  }
  void Release(std::uint32_t id) override { std::erase(Held, id); }
  std::vector<std::uint32_t> Held;
};

// An empty type that serves as a key: KeyOf turns it into the descriptor passed to the background.
struct DialogScreen {};

class BlurredScreenBackgroundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    DisplayArea* area = DisplayArea::Create("Screens", {1080, 1920});
    root = &CreateUiObject("Dialog", &area->GetSceneObject())->GetSceneObject();
    background = BlurredScreenBackground::AddTo(*root, {0.5f, 0.5f, 0.6f, 1});
    image = background->GetImage();
    background->Init();
  }
  void TearDown() override {
    TaskScheduler::Reset();
    SceneManager::Reset();
    FrameCapture::SetCapturer(nullptr);
    FrameCapture::Reset();
  }
  // One engine frame; with a renderer installed, the board is drawn (and copied) after it.
  void Frame() {
    // Serving after the frame means that a copy asked for during or before it holds the finished
    // board, and that a waiting show can see the result in the next frame at the earliest.
    FrameLoop::Frame(1 / 60.f);
    if (FrameCapture::Capturer()) FrameCapture::Serve();
  }
  // The ids are compared as well, so an image that is on but still points to an older copy does
  // not count as showing.
  bool Showing() const { return image->Enabled() && image->BoardCapture == background->Capture(); }

  const ScreenType descriptor = KeyOf<DialogScreen>();
  SceneObject* root = nullptr;
  BlurredScreenBackground* background = nullptr;
  Image* image = nullptr;
};

TEST_F(BlurredScreenBackgroundTest, ACopyIsShownTheFrameAfterItWasTakenAndGivenBackOnCleanUp) {
  RecordingCapturer renderer;
  FrameCapture::SetCapturer(&renderer);
  EXPECT_FALSE(image->Enabled());

  Task<> first = background->RenderBackground(descriptor);
  // Read before any frame has run: the request has its id as soon as the call returns.
  const FrameCapture::Id firstCopy = background->Capture();
  Frame();  // the board of this frame is copied after it is drawn
  EXPECT_FALSE(first.IsCompleted());
  EXPECT_EQ(renderer.Held, std::vector<std::uint32_t>{firstCopy});
  Frame();
  EXPECT_TRUE(first.IsCompleted());
  EXPECT_TRUE(Showing());

  // Shown again: a fresh copy replaces the old one.
  Task<> second = background->RenderBackground(descriptor);
  // The old picture goes off with the new request, not when the new copy arrives.
  EXPECT_FALSE(image->Enabled());
  Frame();
  Frame();
  EXPECT_TRUE(second.IsCompleted());
  EXPECT_NE(background->Capture(), firstCopy);
  // One id in the list proves that the first copy was released and not merely replaced on the
  // image.
  EXPECT_EQ(renderer.Held, std::vector<std::uint32_t>{background->Capture()});
  EXPECT_TRUE(Showing());

  background->CleanUp(descriptor);
  EXPECT_TRUE(renderer.Held.empty());
  EXPECT_FALSE(image->Enabled());
  EXPECT_EQ(FrameCapture::LiveCount(), 0);
}

TEST_F(BlurredScreenBackgroundTest, AnInstantShowKeepsItsCopyOrShowsANewOneOnceReady) {
  RecordingCapturer renderer;
  FrameCapture::SetCapturer(&renderer);
  background->RenderBackgroundInstant(descriptor);
  const FrameCapture::Id copy = background->Capture();
  EXPECT_FALSE(image->Enabled());
  Frame();
  Frame();
  EXPECT_TRUE(Showing());

  // Covered and uncovered: the same copy, at once.
  background->RenderBackgroundInstant(descriptor);
  EXPECT_EQ(background->Capture(), copy);
  EXPECT_TRUE(Showing());

  // Destroyed with its scene: the copy goes back.
  SceneObject::Destroy(root);
  EXPECT_TRUE(renderer.Held.empty());
  EXPECT_EQ(FrameCapture::LiveCount(), 0);
}

// The clean-up comes before any frame, so the copy is withdrawn before it is served. The pending
// show must still finish, here after one frame instead of two, or whoever awaits it would hang.
TEST_F(BlurredScreenBackgroundTest, CleanedUpWhileTheCopyIsTakenTheShowGoesOnWithout) {
  RecordingCapturer renderer;
  FrameCapture::SetCapturer(&renderer);
  Task<> shown = background->RenderBackground(descriptor);
  background->CleanUp(descriptor);
  Frame();
  EXPECT_TRUE(shown.IsCompleted());
  EXPECT_FALSE(image->Enabled());
  EXPECT_TRUE(renderer.Held.empty());
  EXPECT_EQ(FrameCapture::LiveCount(), 0);
}

TEST_F(BlurredScreenBackgroundTest, HeadlessTheShowWaitsOneFrameAndTheBoardStaysAsItIs) {
  Task<> shown;
  // Asked inside a frame, as a screen holder asks: answered at that frame's end.
  TaskScheduler::PostToMainThread([&] { shown = background->RenderBackground(descriptor); });
  Frame();
  // The task starts out empty and is assigned by the posted call, so this stops the test if that
  // call did not run within the frame.
  ASSERT_TRUE(shown.IsValid());
  EXPECT_FALSE(shown.IsCompleted());
  // Without a capturer the request counts as ready but has no picture, which is why the show
  // completes while the image stays off.
  EXPECT_TRUE(FrameCapture::IsReady(background->Capture()));
  EXPECT_FALSE(FrameCapture::HasPicture(background->Capture()));
  Frame();
  EXPECT_TRUE(shown.IsCompleted());
  EXPECT_FALSE(image->Enabled());
  background->CleanUp(descriptor);
  EXPECT_EQ(FrameCapture::LiveCount(), 0);
}

}  // namespace
