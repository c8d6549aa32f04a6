/*
 * Times a bot match drawn in the browser. StartWebMatchBench seeds the random state, builds the
 * match at the canvas's pixel size and warms it up, then hands BenchFrame to the browser's loop.
 * BenchFrame keeps its progress in one heap-allocated Bench, drops the first frames, and once
 * enough times are in it stops the loop and reports them.
 */
#include "WebMatchBench.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <vector>

#include "graph/Graph.h"
#include "harness/BenchMatch.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/ShapeRenderer.h"
#include "platform/loop/Application.h"
#include "platform/loop/FrameLoop.h"
#include "platform/math/Random.h"
#include "platform/text/Log.h"
#include "platform/web/WebApp.h"

namespace Ostrel::Game {

using namespace Framework;

namespace {

constexpr int WARM_FRAMES = 10;  // the renderer's buffers and shaders warm first

EM_JS(void, korvane_web_publish_bench,
      (double median, double fastest, double p95, int frames, int width, int height), {
        Module.korvaneBench =
            {median : median, fastest : fastest, p95 : p95, frames : frames, width : width, height : height};
        document.dispatchEvent(new CustomEvent('korvane-bench', {detail : Module.korvaneBench}));
      });

struct Bench {
  WebApp* App = nullptr;
  BenchMatch* Match = nullptr;
  // Done counts up from -10 and a frame is kept only once it finds 0 or more, so the eleventh
  // frame gives the first time.
  int Frames = 0, Done = -WARM_FRAMES;
  std::vector<double> Times;
};

void BenchFrame(void* user) {
  Bench& bench = *static_cast<Bench*>(user);
  double start = emscripten_get_now();
  FrameLoop::Frame(BenchMatch::STEP);
  bench.App->Render();
  // WebGL's finish does not wait for the GPU process; reading a pixel back does.
  unsigned char pixel[4];
  glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  double ms = emscripten_get_now() - start;
  if (bench.Done++ >= 0) bench.Times.push_back(ms);
  // Past this check Times must hold at least one entry for front() and the indexes below; main
  // ensures it by raising the frame count to 1 or more.
  if (int(bench.Times.size()) < bench.Frames) return;
  emscripten_cancel_main_loop();
  std::vector<double> sorted = bench.Times;
  std::sort(sorted.begin(), sorted.end());
  // With 300 times the median is sorted[150], the upper of the two middle values, and the 95th
  // percentile is sorted[285].
  double median = sorted[sorted.size() / 2], low = sorted.front(), high = sorted[sorted.size() * 95 / 100];
  std::printf(
      "match: %s, %zu nodes, %zu packets in flight, at %dx%d with bloom: median %.2f ms per frame "
      "(fastest %.2f, 95th percentile %.2f) over %d frames, %d draw calls\n",
      bench.Match->Name().c_str(), bench.Match->Board().Nodes().size(), bench.Match->Driver().InFlight(),
      bench.App->PixelWidth(), bench.App->PixelHeight(), median, low, high, bench.Frames,
      bench.App->Shapes().DrawCalls());
  korvane_web_publish_bench(median, low, high, bench.Frames, bench.App->PixelWidth(),
                            bench.App->PixelHeight());
}

}  // namespace

int StartWebMatchBench(WebApp& app, const std::string& board, int frames) {
  Log::SetStderrLevel(LogLevel::Warning);
  Random::InitState(1);  // the same match on every run
  app.Resize();
  int w = app.PixelWidth(), h = app.PixelHeight();
  Application::SetScreenSize({float(w), float(h)});

  auto* bench = new Bench();  // lives as long as the page
  bench->App = &app;
  bench->Frames = frames;
  try {
    bench->Match = new BenchMatch(board, w, h);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "korvane: bench: %s\n", e.what());
    return 1;
  }
  if (!bench->Match->WarmUp()) {
    std::fprintf(stderr, "korvane: %s ended after %.1f s, before the board was busy\n",
                 bench->Match->Name().c_str(), bench->Match->WarmUpSeconds());
    return 1;
  }
  // A rate of 0 follows the browser's animation frames. EM_FALSE makes this call return, so main
  // ends while BenchFrame goes on, and bench could not be a local.
  emscripten_set_main_loop_arg(&BenchFrame, bench, 0, EM_FALSE);
  return 0;
}

}  // namespace Ostrel::Game
