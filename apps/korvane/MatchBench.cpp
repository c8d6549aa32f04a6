/*
 * Measures wall and processor time per frame of a match that is already busy. The warm-up, a short
 * untimed run, the timed run and the optional screenshot all continue the same match in the same
 * window, so their order matters. Both totals are divided by the frame count, which must therefore
 * be positive.
 */
#include "MatchBench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <memory>

#include "gameplay/LevelPlayer.h"
#include "graph/Graph.h"
#include "harness/BenchMatch.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/ShapeRenderer.h"
#include "platform/loop/Application.h"
#include "platform/math/Random.h"
#include "platform/sdl/DesktopApp.h"
#include "platform/text/Log.h"

namespace Ostrel::Game {

using namespace Framework;

namespace {

// Processor time of all the process's threads (the software rasteriser's included), in
// milliseconds: on a busy machine it shows the work a frame takes when wall time cannot.
double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  // Seconds and nanoseconds both become milliseconds: 2 s and 500000000 ns give 2500.
  return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

}  // namespace

int RunMatchBench(DesktopApp& app, const std::string& board, int frames, const std::string& screenshotFile) {
  Log::SetStderrLevel(LogLevel::Warning);
  // Replaces any seed set earlier, and comes before the match is built.
  Random::InitState(1);  // the same match on every run
  int w = app.Window().PixelWidth(), h = app.Window().PixelHeight();
  Application::SetScreenSize({float(w), float(h)});

  std::unique_ptr<BenchMatch> match;
  try {
    match = std::make_unique<BenchMatch>(board, w, h);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "korvane: --bench-match: %s\n", e.what());
    return 1;
  }
  if (!match->WarmUp()) {
    std::fprintf(stderr, "korvane: %s ended after %.1f s, before the board was busy\n", match->Name().c_str(),
                 match->WarmUpSeconds());
    return 1;
  }
  BenchMatchDriver& driver = match->Driver();

  // Both runs share these options, so the timed one keeps the fixed step and changes only the
  // frame count.
  RunOptions run;
  run.frames = 10;
  run.fixedStep = BenchMatch::STEP;
  app.Run(run);  // warms the renderer's buffers and shaders
  // Waits for the queued drawing, which would otherwise be charged to the timed frames.
  glFinish();

  driver.ResetCounts();
  run.frames = frames;
  auto start = std::chrono::steady_clock::now();
  double cpuStart = ProcessCpuMs();
  app.Run(run);
  // The clocks are read only once the drawing is complete, not merely submitted.
  glFinish();
  double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / frames;
  // Can exceed the wall time when several threads work: four busy for 5 ms add up to 20.
  double cpuMs = (ProcessCpuMs() - cpuStart) / frames;
  std::printf(
      "match: %s, %zu nodes, %zu-%zu packets in flight (mean %.0f) after %.1f s of play, at %dx%d "
      "with bloom: %.2f ms per frame, %.2f ms of processor time (%d draw calls)%s\n",
      match->Name().c_str(), match->Board().Nodes().size(), driver.Least, driver.Most,
      double(driver.Sum) / double(std::max<std::size_t>(driver.Ticks, 1)), match->WarmUpSeconds(), w, h, ms,
      cpuMs, app.Shapes().DrawCalls(), match->Player().Finished ? "; the match ended while measuring" : "");
  if (!screenshotFile.empty()) {
    RunOptions shot;
    shot.frames = 1;
    shot.screenshotFile = screenshotFile;
    app.Run(shot);
  }
  return 0;
}

}  // namespace Ostrel::Game
