// The mixer's cost for 32 playing voices, as a fraction of the buffer's own duration (the share of
// the audio thread's time one callback takes; target under 2 %).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"

using namespace Ostrel::Framework;

static void BM_Mixer32Voices(benchmark::State& state) {
  const int frames = int(state.range(0));
  AudioMixer& mixer = AudioMixer::Instance();
  mixer.Reset();
  auto clip = AudioClip::FromSamples(std::vector<float>(std::size_t(AudioMixer::SAMPLE_RATE) * 2, 0.01f),
                                     AudioMixer::SAMPLE_RATE);
  int group = mixer.Group("SFX");
  for (int i = 0; i < AudioMixer::MAX_VOICES; ++i)
    mixer.Start({.Clip = clip, .Position = i * 997, .Loop = true, .Volume = 0.5f, .Group = group});
  std::vector<float> buffer(std::size_t(frames) * 2);
  for (auto _ : state) {
    mixer.Render(buffer.data(), frames);
    benchmark::DoNotOptimize(buffer.data());
  }
  // Time per call over the buffer's duration, in percent.
  state.counters["buffer_share_%"] =
      benchmark::Counter(double(frames) / (AudioMixer::SAMPLE_RATE * 100.0),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  mixer.Reset();
}
BENCHMARK(BM_Mixer32Voices)->Arg(1024)->Arg(256);
