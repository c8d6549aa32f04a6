/*
 * Times one engine frame over 10,000 components whose Update only increments a counter, so the
 * cost measured is mostly the frame loop's own.
 */
#include <benchmark/benchmark.h>

#include "platform/loop/FrameLoop.h"
#include "platform/objects/Scene.h"
#include "platform/objects/SceneObject.h"

using namespace Ostrel::Framework;

namespace {

class Ticker : public Component {
 public:
  int ticks = 0;

 protected:
  void Update() override { ++ticks; }
};

// One frame with 10,000 active components.
void BM_FrameWith10kComponents(benchmark::State& state) {
  for (int i = 0; i < 10000; ++i) SceneObject::Create("o")->AddComponent<Ticker>();
  // Runs one frame untimed, keeping first-frame work out of the result.
  FrameLoop::Frame(0.016f);
  for (auto _ : state) FrameLoop::Frame(0.016f);
  SceneManager::Reset();
}
BENCHMARK(BM_FrameWith10kComponents);

}  // namespace
