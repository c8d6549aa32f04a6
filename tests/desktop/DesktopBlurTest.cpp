#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <stb_image.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/objects/Scene.h"
#include "platform/objects/SceneObject.h"
#include "platform/render/FrameCapture.h"
#include "platform/sdl/DesktopApp.h"
#include "platform/sdl/ShapeBench.h"
#include "platform/ui/DisplayArea.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/BlurredScreenBackground.h"

namespace Ostrel::Framework {
namespace {

struct Shot {
  double brightness = 0;  // mean luminance, 0 … 255
  double sharpness = 0;   // mean luminance step between neighbouring pixels
};

Shot Measure(const std::filesystem::path& file) {
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 1);
  EXPECT_NE(pixels, nullptr) << file;
  Shot shot;
  if (!pixels) return shot;
  double sum = 0, steps = 0;
  for (int y = 0; y + 1 < h; ++y)
    for (int x = 0; x + 1 < w; ++x) {
      int p = pixels[y * w + x];
      sum += p;
      steps += std::abs(p - pixels[y * w + x + 1]) + std::abs(p - pixels[(y + 1) * w + x]);
    }
  stbi_image_free(pixels);
  double count = double(w - 1) * double(h - 1);
  return {sum / count, steps / (2 * count)};
}

struct Dialog {};

// The blurred background of a screen on the real renderer: the board behind it turns soft, and it
// is still the board (about as bright), not a blank panel.
TEST(DesktopBlurTest, AScreenBackgroundShowsTheBoardBlurred) {
#if defined(__SANITIZE_ADDRESS__)
  // The GL driver keeps allocations for the life of the process; they are not ours to free.
  __lsan_disable();
#endif
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::filesystem::path dir = std::filesystem::temp_directory_path();
  std::filesystem::path sharpFile = dir / "korvane-blur-sharp.png",
                        blurredFile = dir / "korvane-blur-soft.png";
  {
    DesktopApp app({.width = 540, .height = 960, .hidden = true});
    app.BloomIntensity = 0;
    InstallShapeBoard(app, 3000);
    DisplayArea* area = DisplayArea::Create("Screens", {1080, 1920});
    RectTransform* rect = CreateUiObject("Dialog", &area->GetSceneObject());
    rect->StretchToParent();
    SceneObject& screen = rect->GetSceneObject();
    BlurredScreenBackground* background = BlurredScreenBackground::AddTo(screen, {1, 1, 1, 1});
    background->Init();

    RunOptions frame{.screenshotFile = sharpFile.string(), .frames = 1};
    app.Run(frame);
    Task<> shown = background->RenderBackground(KeyOf<Dialog>());
    app.Run({.frames = 1});  // the board of this frame is copied
    frame.screenshotFile = blurredFile.string();
    app.Run(frame);  // and shown under the screen
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_TRUE(FrameCapture::HasPicture(background->Capture()));
    SceneManager::Reset();
  }
  Shot sharp = Measure(sharpFile), blurred = Measure(blurredFile);
  EXPECT_GT(sharp.sharpness, 4 * blurred.sharpness);
  EXPECT_NEAR(blurred.brightness, sharp.brightness, 0.2 * sharp.brightness);
  EXPECT_GT(blurred.brightness, 5);
#if defined(__SANITIZE_ADDRESS__)
  __lsan_enable();
#endif
}

// A screen that lays an opaque plain panel over all of the board (the loading screen) hides it: the
// board is not drawn, the frame shows the panel, and a blurred copy asked for under it is still
// taken. Anything that lets the board show through, or may, keeps it drawn.
TEST(DesktopBlurTest, AnOpaqueScreenOverAllOfTheBoardLeavesItUndrawnUnlessACopyIsAskedFor) {
#if defined(__SANITIZE_ADDRESS__)
  __lsan_disable();
#endif
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::filesystem::path shotFile = std::filesystem::temp_directory_path() / "korvane-covered.png";
  {
    DesktopApp app({.width = 540, .height = 960, .hidden = true});
    InstallShapeBoard(app, 300);
    int boards = 0;
    app.DrawWorld = [&boards, board = app.DrawWorld](ShapeRenderer& s, int w, int h) {
      ++boards;
      board(s, w, h);
    };
    DisplayArea* area = DisplayArea::Create("Loading", {1080, 1920}, 5);
    RectTransform* rect = CreateUiObject("Background", &area->GetSceneObject());
    Image* panel = rect->GetSceneObject().AddComponent<Image>();
    struct Case {
      const char* name;
      std::function<void(Image&, RectTransform&)> change;
      bool boardDrawn;
    };
    const std::vector<Case> cases = {
        {"an opaque plain panel over everything", [](Image&, RectTransform&) {}, false},
        {"a panel not quite opaque", [](Image& i, RectTransform&) { i.color.a = 0.99f; }, true},
        {"a rounded panel", [](Image& i, RectTransform&) { i.Sprite = "@panel"; }, true},
        {"a bar filled half way",
         [](Image& i, RectTransform&) {
           i.Type = Image::ImageType::Filled;
           i.FillAmount = 0.5f;
         },
         true},
        {"a panel short of the top",
         [](Image&, RectTransform& r) {
           r.SetOffsetMax({0, -1});
         },
         true},
    };
    for (const Case& c : cases) {
      rect->StretchToParent();
      panel->color = {0.07f, 0.09f, 0.14f, 1};
      panel->Sprite.clear();
      panel->Type = Image::ImageType::Simple;
      panel->FillAmount = 1;
      c.change(*panel, *rect);
      boards = 0;
      app.Run({.frames = 1});
      EXPECT_EQ(boards > 0, c.boardDrawn) << c.name;
    }

    rect->StretchToParent();
    panel->color = {1, 0.5f, 0, 1};
    panel->Sprite.clear();
    panel->Type = Image::ImageType::Simple;
    FrameCapture::Id copy = FrameCapture::Request();
    boards = 0;
    app.Run({.screenshotFile = shotFile.string(), .frames = 1});
    EXPECT_EQ(boards, 1) << "the copy asked for under the screen";
    EXPECT_TRUE(FrameCapture::HasPicture(copy));
    FrameCapture::Release(copy);
    SceneManager::Reset();
  }
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(shotFile.string().c_str(), &w, &h, &channels, 3);
  ASSERT_NE(pixels, nullptr);
  int off = 0;  // pixels that are not the panel's orange
  for (int i = 0; i < w * h; ++i)
    off += pixels[3 * i] != 255 || std::abs(pixels[3 * i + 1] - 128) > 1 || pixels[3 * i + 2] != 0;
  stbi_image_free(pixels);
  EXPECT_EQ(off, 0);
#if defined(__SANITIZE_ADDRESS__)
  __lsan_enable();
#endif
}

}  // namespace
}  // namespace Ostrel::Framework
