#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <stb_image.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/gl/ShapeRenderer.h"
#include "platform/sdl/DesktopApp.h"

namespace Ostrel::Framework {
namespace {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

constexpr int WIDTH = 540, HEIGHT = 960;
constexpr Color SKY{0.35f, 0.75f, 1, 1};

// A sky-blue disc with a glow of its own colour over it, in the middle of the dark board, through
// the real renderer at the given bloom intensity; returns the disc's centre, a point of its halo just
// outside it and a far corner of the board.
struct Picture {
  Rgb centre, halo, corner;
};

Picture Render(float bloom) {
  std::filesystem::path file = std::filesystem::temp_directory_path() / "korvane-bloom.png";
  {
    DesktopApp app({.width = WIDTH, .height = HEIGHT, .hidden = true});
    app.BloomIntensity = bloom;
    app.DrawWorld = [](ShapeRenderer& s, int w, int h) {
      // 40 pixels a unit: the disc is 240 pixels across.
      float halfHeight = 12, halfWidth = halfHeight * float(w) / float(h);
      const float projection[16] = {1 / halfWidth, 0, 0, 0, 0, 1 / halfHeight, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
      s.Begin(projection, 2 * halfHeight / float(h));
      s.Disc({0, 0}, 3, 0, SKY);
      s.Glow({0, 0}, 4, {SKY.r * 0.5f, SKY.g * 0.5f, SKY.b * 0.5f, 1});
      s.End();
    };
    app.Run({.screenshotFile = file.string(), .frames = 1});
  }
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 3);
  EXPECT_NE(pixels, nullptr) << file;
  Picture picture;
  if (!pixels) return picture;
  EXPECT_EQ(w, WIDTH);
  EXPECT_EQ(h, HEIGHT);
  auto at = [&](int x, int y) {
    const unsigned char* p = pixels + (y * w + x) * 3;
    return Rgb{p[0], p[1], p[2]};
  };
  picture = {at(WIDTH / 2, HEIGHT / 2), at(WIDTH / 2 + 135, HEIGHT / 2), at(4, 4)};
  stbi_image_free(pixels);
  return picture;
}

// Strong glows over bright shapes keep the shapes' colour instead of clipping to white, the glow
// around them is their own hue, and the dark board stays as dark where no glow reaches; a flash
// still brightens the shape towards white, without washing it out.
TEST(DesktopBloomTest, GlowsKeepTheirHueAndTheBoardStaysDark) {
#if defined(__SANITIZE_ADDRESS__)
  __lsan_disable();  // the GL driver keeps allocations for the life of the process
#endif
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Picture none = Render(0), glow = Render(0.9f), flash = Render(6.3f);

  // Without bloom the disc and its glow are as drawn, blue: the reference for the rest.
  EXPECT_EQ(none.centre.b, 255);
  EXPECT_LT(none.centre.r, 160);
  // A running match's glow adds nothing to a shape already at full brightness.
  EXPECT_NEAR(glow.centre.r, none.centre.r, 4);
  EXPECT_NEAR(glow.centre.g, none.centre.g, 4);
  EXPECT_NEAR(glow.centre.b, none.centre.b, 4);
  // A flash lifts it towards white, and it is still plainly blue.
  EXPECT_GT(flash.centre.r, none.centre.r + 30);
  EXPECT_LT(flash.centre.r, flash.centre.b - 40);
  EXPECT_EQ(flash.centre.b, 255);

  for (const Picture* p : {&glow, &flash}) {
    // The halo is brighter than without bloom and keeps the disc's hue.
    EXPECT_GT(p->halo.b, none.halo.b + 20);
    EXPECT_GT(p->halo.b, p->halo.r + 40);
    EXPECT_GE(p->halo.g, p->halo.r);
    // Far from any glow the board is untouched.
    EXPECT_NEAR(p->corner.r, none.corner.r, 2);
    EXPECT_NEAR(p->corner.g, none.corner.g, 2);
    EXPECT_NEAR(p->corner.b, none.corner.b, 2);
  }
#if defined(__SANITIZE_ADDRESS__)
  __lsan_enable();
#endif
}

}  // namespace
}  // namespace Ostrel::Framework
