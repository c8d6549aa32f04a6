/*
 * Times the shape renderer. InstallShapeBoard gives the app a draw callback that scatters the
 * shapes over the view and submits them between Begin and End; RunShapeBench installs it, draws
 * ten untimed frames, then times the requested ones and prints their mean. The board stays
 * installed and vsync stays off afterwards.
 */
#include "platform/sdl/ShapeBench.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/gl/GlApi.h"
#include "platform/gl/ShapeRenderer.h"
#include "platform/sdl/DesktopApp.h"

namespace Ostrel::Framework {

void InstallShapeBoard(DesktopApp& app, int shapes) {
  app.DrawWorld = [shapes](ShapeRenderer& s, int w, int h) {
    float halfHeight = 12, halfWidth = halfHeight * float(w) / float(h);
    const float projection[16] = {1 / halfWidth, 0, 0, 0, 0, 1 / halfHeight, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    s.Begin(projection, 2 * halfHeight / float(h));
    const Color palette[] = {
        {0.34f, 0.71f, 0.91f, 1}, {0.9f, 0.62f, 0, 1}, {0, 0.62f, 0.45f, 1}, {0.8f, 0.47f, 0.65f, 1}};
    for (int i = 0; i < shapes; ++i) {
      // A fixed scatter (a simple hash), so every run draws the same board.
      float u = std::fmod(float(i) * 0.61803398f, 1.f), v = std::fmod(float(i) * 0.41421356f, 1.f);
      // Stretches 0..1 over the visible area: at 540x960 halfWidth is 6.75, so i = 1 (u 0.618, v
      // 0.414) lands near (1.59, -2.06).
      Vector2 p{(u * 2 - 1) * halfWidth, (v * 2 - 1) * halfHeight};
      Color c = palette[i % 4];
      switch (i % 4) {
        case 0:
          s.Disc(p, 0.35f, 0, c, {c.r * 0.4f, c.g * 0.4f, c.b * 0.4f, 1}, ShapeGradient::Radial);
          break;
        case 1:
          s.Disc(p, 0.45f, 0.08f, c);
          break;
        case 2:
          s.Disc(p, 0.55f, 0.1f, c, {1, 1, 1, 1}, ShapeGradient::Angular, 0.3f, 4.2f);
          break;
        default:
          s.Line(p, {p.x + 1.5f, p.y + 0.6f}, 0.08f, c, c, 0.2f, 0.12f, float(i % 7) * 0.05f);
      }
    }
    s.End();
  };
}

int RunShapeBench(DesktopApp& app, int shapes, int frames) {
  InstallShapeBoard(app, shapes);
  // With vsync on, swaps would wait for the display and the mean would be bounded by its refresh
  // rate.
  app.Window().SetVsync(false);
  RunOptions warm;
  warm.frames = 10;
  warm.drawOnly = true;
  app.Run(warm);
  // GL may still have the warm-up's commands queued; waiting for them keeps their cost out of the
  // timed part.
  glFinish();
  auto start = std::chrono::steady_clock::now();
  RunOptions run;
  run.frames = frames;
  run.drawOnly = true;
  app.Run(run);
  glFinish();
  double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / frames;
  std::printf("shapes: %d at %dx%d with bloom: %.2f ms per frame (%d draw calls)\n", shapes,
              app.Window().PixelWidth(), app.Window().PixelHeight(), ms, app.Shapes().DrawCalls());
  return 0;
}

}  // namespace Ostrel::Framework
