#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <stb_image.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/gl/ShapeRenderer.h"
#include "platform/objects/Scene.h"
#include "platform/objects/SceneObject.h"
#include "platform/render/DiscRenderer.h"
#include "platform/render/OrthographicCamera.h"
#include "platform/render/WorldText.h"
#include "platform/sdl/DesktopApp.h"

namespace Ostrel::Framework {
namespace {

constexpr int WIDTH = 540, HEIGHT = 960;
constexpr float PIXELS_PER_UNIT = 40;
constexpr Color WHITE{1, 1, 1, 1};

// A frame drawn by `draw` (or by the scene when it is empty), read back as RGB.
class Frame {
 public:
  Frame(const char* name, std::function<void(ShapeRenderer&, int, int)> draw) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::filesystem::path file = std::filesystem::temp_directory_path() / name;
    {
      DesktopApp app({.width = WIDTH, .height = HEIGHT, .hidden = true});
      app.BloomIntensity = 0;
      app.DrawWorld = std::move(draw);
      app.Run({.screenshotFile = file.string(), .frames = 1});
    }
    int channels = 0;
    m_Pixels = stbi_load(file.string().c_str(), &m_W, &m_H, &channels, 3);
  }
  ~Frame() { stbi_image_free(m_Pixels); }
  bool Loaded() const { return m_Pixels && m_W == WIDTH && m_H == HEIGHT; }
  // Brightness (0 to 255, the largest channel) at a point of the board, in units from the middle.
  int At(float x, float y) const {
    int px = int(float(WIDTH) / 2 + x * PIXELS_PER_UNIT), py = int(float(HEIGHT) / 2 - y * PIXELS_PER_UNIT);
    const unsigned char* p = m_Pixels + (py * m_W + px) * 3;
    return std::max({p[0], p[1], p[2]});
  }

 private:
  unsigned char* m_Pixels = nullptr;
  int m_W = 0, m_H = 0;
};

void Ortho(ShapeRenderer& s, int w, int h) {
  float halfHeight = float(h) / PIXELS_PER_UNIT / 2, halfWidth = halfHeight * float(w) / float(h);
  const float projection[16] = {1 / halfWidth, 0, 0, 0, 0, 1 / halfHeight, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  s.Begin(projection, 2 * halfHeight / float(h));
}

// A chevron line is a row of arrow heads pointing at its end: towards the sides of the line each
// dash sits further back, and a growing offset moves the dashes towards the end. Lines 2 units
// wide along y = 0 with dashes 0.5 long every 2 units; each row draws one line, away from the
// others.
TEST(DesktopReadabilityTest, ChevronDashesPointAndMoveTowardsTheLineEnd) {
#if defined(__SANITIZE_ADDRESS__)
  __lsan_disable();  // the GL driver keeps allocations for the life of the process
#endif
  struct Case {
    const char* what;
    float y;                             // the line's row
    bool forward;                        // from left to right, else right to left
    float chevron, offset;               // offset in units along the line
    float middleLit, sideLit, sideDark;  // x of points lit in the middle row, lit and dark 0.7 off it
  } cases[] = {
      {"rightwards: sides trail to the left", 8, true, 1, 0, 0.25f, -0.45f, 0.25f},
      {"leftwards: sides trail to the right", 4, false, 1, 0, -0.25f, 0.45f, -0.25f},
      {"straight dashes", 0, true, 0, 0, 0.25f, 0.25f, -0.45f},
      {"offset moves rightwards dashes right", -4, true, 1, 0.6f, 0.85f, 0.15f, -0.45f},
      {"offset moves leftwards dashes left", -8, false, 1, 0.6f, -0.85f, -0.15f, 0.45f},
  };
  Frame frame("korvane-chevrons.png", [&](ShapeRenderer& s, int w, int h) {
    Ortho(s, w, h);
    for (const Case& c : cases) {
      Vector2 left{-6, c.y}, right{6, c.y};
      s.Line(c.forward ? left : right, c.forward ? right : left, 2, WHITE, WHITE, 0.5f, 1.5f, c.offset,
             ShapeBlend::Alpha, c.chevron);
    }
    s.End();
  });
  ASSERT_TRUE(frame.Loaded());
  for (const Case& c : cases) {
    EXPECT_GT(frame.At(c.middleLit, c.y), 200) << c.what;
    EXPECT_GT(frame.At(c.sideLit, c.y + 0.7f), 200) << c.what;
    EXPECT_GT(frame.At(c.sideLit, c.y - 0.7f), 200) << c.what << " (the other side)";
    EXPECT_LT(frame.At(c.sideDark, c.y + 0.7f), 60) << c.what;
  }
#if defined(__SANITIZE_ADDRESS__)
  __lsan_enable();
#endif
}

// A read-out over a bright glow: with an outline its letters have a dark edge, so they read on
// white; without one nothing dark is drawn there.
TEST(DesktopReadabilityTest, OutlinedWorldTextStaysReadableOnBrightShapes) {
#if defined(__SANITIZE_ADDRESS__)
  __lsan_disable();
#endif
  struct Case {
    float outlineWidth;
    bool darkInside;
  } cases[] = {{0.08f, true}, {0, false}};
  for (const Case& c : cases) {
    SceneManager::Reset();
    Scene& scene = *SceneManager::ActiveScene();
    auto* camera = SceneObject::Create("Camera", nullptr, &scene)->AddComponent<OrthographicCamera>();
    camera->GetSceneObject().SetLocalPosition({0, 0, -10});
    camera->OrthographicSize = float(HEIGHT) / PIXELS_PER_UNIT / 2;
    camera->Aspect = float(WIDTH) / float(HEIGHT);
    camera->BackgroundColor = Color(0, 0, 0, 1);
    auto* disc = SceneObject::Create("Glow", nullptr, &scene)->AddComponent<DiscRenderer>();
    disc->Radius = 3;
    disc->Color = WHITE;
    auto* text = SceneObject::Create("Energy", nullptr, &scene)->AddComponent<WorldText>();
    text->SortingOrder = 1;
    text->RichText = false;
    text->Text = "88";
    text->FontSize = 2;
    text->Color = WHITE;
    text->OutlineColor = Color(0, 0, 0, 1);
    text->OutlineWidth = c.outlineWidth;
    Frame frame(c.darkInside ? "korvane-text-outlined.png" : "korvane-text-plain.png", nullptr);
    ASSERT_TRUE(frame.Loaded());
    // The darkest point over the glow where the text sits.
    int darkest = 255;
    for (float x = -1.5f; x <= 1.5f; x += 0.025f)
      for (float y = -1; y <= 1; y += 0.025f) darkest = std::min(darkest, frame.At(x, y));
    if (c.darkInside)
      EXPECT_LT(darkest, 80) << c.outlineWidth;
    else
      EXPECT_GT(darkest, 200) << c.outlineWidth;
    EXPECT_GT(frame.At(2.5f, 0), 200) << "the glow around the text";
  }
  SceneManager::Reset();
#if defined(__SANITIZE_ADDRESS__)
  __lsan_enable();
#endif
}

// A node's number reads upright however the camera rolls (the end of a match turns it to look along
// the last attack): a "T" keeps its bar at the top of the screen.
TEST(DesktopReadabilityTest, WorldTextStaysUprightWhenTheCameraRolls) {
#if defined(__SANITIZE_ADDRESS__)
  __lsan_disable();
#endif
  for (float roll : {0.f, 90.f, 180.f, -135.f}) {
    SceneManager::Reset();
    Scene& scene = *SceneManager::ActiveScene();
    auto* camera = SceneObject::Create("Camera", nullptr, &scene)->AddComponent<OrthographicCamera>();
    camera->GetSceneObject().SetLocalPosition({0, 0, -10});
    camera->GetSceneObject().SetRotation(roll);
    camera->OrthographicSize = float(HEIGHT) / PIXELS_PER_UNIT / 2;
    camera->Aspect = float(WIDTH) / float(HEIGHT);
    camera->BackgroundColor = Color(0, 0, 0, 1);
    auto* text = SceneObject::Create("Number", nullptr, &scene)->AddComponent<WorldText>();
    text->RichText = false;
    text->Text = "T";
    text->FontSize = 4;
    text->Color = WHITE;
    Frame frame("korvane-text-rolled.png", nullptr);
    ASSERT_TRUE(frame.Loaded());
    // Ink in the upper and the lower half of the letter's box on the screen: the bar is in the upper.
    long upper = 0, lower = 0;
    for (float x = -2; x <= 2; x += 0.05f)
      for (float y = 0.05f; y <= 2; y += 0.05f) {
        upper += frame.At(x, y);
        lower += frame.At(x, -y);
      }
    EXPECT_GT(upper, lower * 3 / 2) << "roll " << roll;
    EXPECT_GT(lower, 0) << "roll " << roll << ": the stem";
  }
  SceneManager::Reset();
#if defined(__SANITIZE_ADDRESS__)
  __lsan_enable();
#endif
}

}  // namespace
}  // namespace Ostrel::Framework
