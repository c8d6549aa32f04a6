#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <stb_image.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/gl/ShapeRenderer.h"
#include "platform/sdl/DesktopApp.h"

namespace Ostrel::Framework {
namespace {

constexpr int WIDTH = 540, HEIGHT = 960;
constexpr float PIXELS_PER_UNIT = 40;
constexpr Color RED{1, 0, 0, 1}, GREEN{0, 1, 0, 1}, BLUE{0, 0, 1, 1};

// One frame of the board drawn by `draw` in units of PIXELS_PER_UNIT pixels around the middle, with
// no glow, read back as RGB.
class BoardFrame {
 public:
  BoardFrame(const char* name, std::function<void(ShapeRenderer&)> draw, bool arcPieces = true) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::filesystem::path file = std::filesystem::temp_directory_path() / name;
    {
      DesktopApp app({.width = WIDTH, .height = HEIGHT, .hidden = true});
      app.BloomIntensity = 0;
      app.Shapes().ArcPieces = arcPieces;
      app.DrawWorld = [&draw](ShapeRenderer& s, int w, int h) {
        float halfHeight = float(h) / PIXELS_PER_UNIT / 2, halfWidth = halfHeight * float(w) / float(h);
        const float projection[16] = {
            1 / halfWidth, 0, 0, 0, 0, 1 / halfHeight, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        s.Begin(projection, 2 * halfHeight / float(h));
        draw(s);
        s.End();
      };
      app.Run({.screenshotFile = file.string(), .frames = 1});
    }
    int channels = 0;
    m_Pixels = stbi_load(file.string().c_str(), &m_W, &m_H, &channels, 3);
  }
  ~BoardFrame() { stbi_image_free(m_Pixels); }
  BoardFrame(const BoardFrame&) = delete;
  BoardFrame& operator=(const BoardFrame&) = delete;
  bool Loaded() const { return m_Pixels && m_W == WIDTH && m_H == HEIGHT; }
  const unsigned char* Pixels() const { return m_Pixels; }
  // The pixel at a point of the board, in units from the middle.
  const unsigned char* At(Vector2 at) const {
    int px = int(float(WIDTH) / 2 + at.x * PIXELS_PER_UNIT),
        py = int(float(HEIGHT) / 2 - at.y * PIXELS_PER_UNIT);
    return m_Pixels + (py * m_W + px) * 3;
  }

 private:
  unsigned char* m_Pixels = nullptr;
  int m_W = 0, m_H = 0;
};

// Three columns of a red disc, a green square over its right half and a blue disc over the square's
// right half, queued column by column; shapes of one kind may be drawn together, so this checks
// that shapes that overlap still cover each other in the order they were queued.
TEST(DesktopShapeOrderTest, OverlappingShapesOfDifferentKindsKeepTheirOrder) {
#if defined(__SANITIZE_ADDRESS__)
  __lsan_disable();  // the GL driver keeps allocations for the life of the process
#endif
  const float columns[] = {-4.5f, 0, 4.5f};
  BoardFrame frame("korvane-shape-order.png", [&columns](ShapeRenderer& s) {
    for (float x : columns) {
      s.Disc({x - 1, 0}, 1, 0, RED);
      s.Polygon({x, 0}, 1, 4, 0.7853982f, 0, GREEN);  // edges along the axes, 0.7 from the centre
      s.Disc({x + 1, 0}, 1, 0, BLUE);
    }
  });
  ASSERT_TRUE(frame.Loaded());
  // The dominant channel at a point of the board, in units from the middle.
  auto strongest = [&](float x) {
    const unsigned char* p = frame.At({x, 0});
    return p[0] > 200 ? 'r' : p[1] > 200 ? 'g' : p[2] > 200 ? 'b' : '-';
  };
  for (float x : columns) {
    EXPECT_EQ(strongest(x - 1.6f), 'r') << "column at " << x;
    EXPECT_EQ(strongest(x - 0.4f), 'g') << "column at " << x << ": the square covers the red disc";
    EXPECT_EQ(strongest(x + 0.4f), 'b') << "column at " << x << ": the blue disc covers the square";
    EXPECT_EQ(strongest(x + 1.6f), 'b') << "column at " << x;
  }
#if defined(__SANITIZE_ADDRESS__)
  __lsan_enable();
#endif
}

// Each kind of shape goes through a program of its own: every kind, drawn once in its own cell of
// the board, must cover the point probed in that cell.
TEST(DesktopShapeOrderTest, EveryKindOfShapeDrawsInItsCell) {
#if defined(__SANITIZE_ADDRESS__)
  __lsan_disable();  // the GL driver keeps allocations for the life of the process
#endif
  struct Case {
    const char* kind;
    std::function<void(ShapeRenderer&, Vector2)> draw;
    Vector2 probe;  // from the cell's centre, in units
  };
  const float uv[4] = {0, 0, 1, 1};
  const std::vector<Case> cases = {
      {"disc", [](ShapeRenderer& s, Vector2 c) { s.Disc(c, 1, 0, GREEN); }, {0, 0}},
      {"line",
       [](ShapeRenderer& s, Vector2 c) {
         s.Line({c.x - 1, c.y}, {c.x + 1, c.y}, 0.6f, GREEN, GREEN);
       },
       {0, 0}},
      {"polygon", [](ShapeRenderer& s, Vector2 c) { s.Polygon(c, 1, 6, 0, 0, GREEN); }, {0, 0}},
      {"triangle",
       [](ShapeRenderer& s, Vector2 c) {
         s.Triangle({c.x - 1, c.y - 1}, {c.x + 1, c.y - 1}, {c.x, c.y + 1}, GREEN, GREEN, GREEN);
       },
       {0, 0}},
      {"rounded rectangle",
       [](ShapeRenderer& s, Vector2 c) {
         s.RoundedRect(c, {1.5f, 1.5f}, 0.3f, 0, GREEN, GREEN);
       },
       {0, 0}},
      // Texture 0 is the renderer's white one: a glyph of it is inside its edge everywhere.
      {"glyph",
       [&uv](ShapeRenderer& s, Vector2 c) {
         s.Glyph(0, {c.x - 1, c.y - 1}, {c.x + 1, c.y + 1}, uv, GREEN, 0);
       },
       {0, 0}},
      {"sprite",
       [&uv](ShapeRenderer& s, Vector2 c) {
         s.Sprite(0, c, {2, 2}, 0, uv, GREEN);
       },
       {0, 0}},
      {"glow", [](ShapeRenderer& s, Vector2 c) { s.Glow(c, 1, GREEN); }, {0, 0}},
      {"arc",
       [](ShapeRenderer& s, Vector2 c) { s.Disc(c, 1, 0.5f, GREEN, {}, ShapeGradient::None, 0, 3.1415926f); },
       {0, 0.75f}},
      {"angular gradient",
       [](ShapeRenderer& s, Vector2 c) { s.Disc(c, 1, 0, GREEN, GREEN, ShapeGradient::Angular); },
       {0.5f, 0.3f}},
  };
  // Two columns of five cells, four units apart.
  auto cell = [](std::size_t i) { return Vector2{i % 2 == 0 ? -3.f : 3.f, 8.f - 4.f * float(i / 2)}; };
  BoardFrame frame("korvane-shape-kinds.png", [&](ShapeRenderer& s) {
    for (std::size_t i = 0; i < cases.size(); ++i) cases[i].draw(s, cell(i));
  });
  ASSERT_TRUE(frame.Loaded());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const unsigned char* p = frame.At({cell(i).x + cases[i].probe.x, cell(i).y + cases[i].probe.y});
    EXPECT_GT(p[1], 200) << cases[i].kind << " drew nothing at its cell";
    EXPECT_LT(p[0], 60) << cases[i].kind;
  }
#if defined(__SANITIZE_ADDRESS__)
  __lsan_enable();
#endif
}

// Arcs are drawn on pieces of their band rather than their boxes; the shader still decides every
// pixel, so the picture must be the boxes' one: spans from a sliver to nearly a full turn, starting on
// both sides of angle 0, either way round, thin and thick, small and large, overlapping each other.
TEST(DesktopShapeOrderTest, ArcPiecesDrawWhatTheBoxesDraw) {
#if defined(__SANITIZE_ADDRESS__)
  __lsan_disable();  // the GL driver keeps allocations for the life of the process
#endif
  auto draw = [](ShapeRenderer& s) {
    const Color soft{0.3f, 0.8f, 1, 0.7f}, warm{1, 0.6f, 0.2f, 0.9f};
    for (int i = 0; i < 24; ++i) {
      float x = -5 + 2.f * float(i % 6), y = 9 - 4.f * float(i / 6);
      float span = 0.05f + 0.26f * float(i), start = -1.3f + 0.7f * float(i);
      float radius = 0.3f + 0.06f * float(i % 12);  // 12 to 38 pixels, the outer ones 36 to 62
      s.Disc({x, y}, radius + 0.6f, 0.08f + 0.05f * float(i % 5), warm, {}, ShapeGradient::None, start,
             start + span);
      s.Disc({x, y}, radius, 0.25f, soft, {}, ShapeGradient::None, start + span, start);  // clockwise
    }
  };
  BoardFrame boxes("korvane-arcs-boxes.png", draw, false);
  BoardFrame pieces("korvane-arcs-pieces.png", draw, true);
  ASSERT_TRUE(boxes.Loaded() && pieces.Loaded());
  int lit = 0, differ = 0, largest = 0;
  for (int i = 0; i < WIDTH * HEIGHT * 3; ++i) {
    int d = std::abs(int(boxes.Pixels()[i]) - int(pieces.Pixels()[i]));
    lit += boxes.Pixels()[i] > 40;
    differ += d > 0;
    largest = std::max(largest, d);
  }
  EXPECT_GT(lit, 20000) << "the shapes were not drawn";
  EXPECT_LE(largest, 1) << differ << " channels differ";
  EXPECT_LT(differ, 200);
#if defined(__SANITIZE_ADDRESS__)
  __lsan_enable();
#endif
}

}  // namespace
}  // namespace Ostrel::Framework
