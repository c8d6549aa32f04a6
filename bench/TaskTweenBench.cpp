/*
 * Times a single frame of the loop under two heavy loads, waiting tasks and running tweens. Each
 * benchmark builds its load once, runs a frame outside the timing, and empties the shared state at
 * its end so that nothing leaks into the next benchmark.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/loop/FrameLoop.h"
#include "platform/loop/Tween.h"
#include "platform/objects/Scene.h"
#include "platform/objects/SceneObject.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/tasks/Wait.h"

using namespace Ostrel::Framework;

namespace {

Task<> Ticker() {
  for (;;) co_await Wait::NextFrame();
}

// One frame that resumes 10,000 tasks waiting for the next frame.
void BM_FrameResuming10kTasks(benchmark::State& state) {
  std::vector<Task<>> tasks;
  for (int i = 0; i < 10000; ++i) tasks.push_back(Ticker());
  FrameLoop::Frame(0.016f);
  for (auto _ : state) FrameLoop::Frame(0.016f);
  TaskScheduler::Reset();
}
BENCHMARK(BM_FrameResuming10kTasks);

// One frame that moves 10,000 scale tweens.
void BM_FrameWith10kTweens(benchmark::State& state) {
  std::vector<SceneObject*> objects;
  for (int i = 0; i < 10000; ++i) {
    objects.push_back(SceneObject::Create("o"));
    // At 0.016 a frame, a duration of 1e9 takes about 6.25e10 frames, so no tween ends during the
    // measurement.
    Tween::Scale(objects.back(), 2.f, 1e9f).SetEase(Ease::InExpo);
  }
  FrameLoop::Frame(0.016f);
  for (auto _ : state) FrameLoop::Frame(0.016f);
  Tween::KillAll();
  SceneManager::Reset();
}
BENCHMARK(BM_FrameWith10kTweens);

}  // namespace
