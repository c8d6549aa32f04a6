#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/AudioSystemSettings.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioStream.h"

using namespace Ostrel::Framework;
using namespace Ostrel::Game;

namespace {

float Peak(const AudioClipData& clip) {
  float peak = 0;
  if (!clip.Streamed) {
    for (float s : clip.Samples) peak = std::max(peak, std::abs(s));
    return peak;
  }
  AudioStream stream(std::shared_ptr<const AudioClipData>(&clip, [](const AudioClipData*) {}), 0, false);
  std::vector<float> block(2048 * 2);
  for (;;) {
    int got = stream.Read(block.data(), 2048);
    for (int i = 0; i < got * 2; ++i) peak = std::max(peak, std::abs(block[std::size_t(i)]));
    if (stream.Finished()) break;
    stream.Fill();
  }
  return peak;
}

// Every clip the shipped audio settings name: effects short, music long and streamed, nothing
// louder than -1 dBFS, the music quieter than the effects.
TEST(AudioContentTest, TheShippedSoundsLoadAndKeepTheirLevels) {
  AudioSystemSettings settings;
  settings.SetName("Music");
  settings.ReadDocument(AssetDatabase::ReadDocument("Resources/Settings/Music"));
  settings.Initialize();
  ASSERT_FALSE(settings.GetAllActions().empty());
  const float limit = std::pow(10.f, -1.f / 20.f);
  float quietestEffect = 1, loudestMusic = 0;
  for (const AudioClipSettings& clip : settings.GetAllAudioClips()) {
    SCOPED_TRACE(clip.AudioClipSource);
    auto data = AudioClip::Decode(AssetDatabase::Resolve(
        clip.AudioClipSource, AssetDatabase::Exists(clip.AudioClipSource, ".ogg") ? ".ogg" : ".wav"));
    double seconds = double(data->Frames) / data->SampleRate;
    float peak = Peak(*data) * clip.Volume;
    EXPECT_LE(peak, limit);
    if (data->Streamed) {
      EXPECT_GE(seconds, 60.0);
      EXPECT_LE(seconds, 120.0);
      loudestMusic = std::max(loudestMusic, peak);
    } else {
      EXPECT_LT(seconds, 1.5);
      quietestEffect = std::min(quietestEffect, peak);
    }
  }
  EXPECT_LT(loudestMusic, quietestEffect);
  for (const AudioActionSettings& action : settings.GetAllActions()) {
    SCOPED_TRACE(action.Name);
    EXPECT_TRUE(action.Enabled);
    if (action.HasPlaylist)
      EXPECT_NE(settings.GetPlaylist(action.Playlist.GetId()), nullptr);
    else
      EXPECT_NE(settings.GetAudioCLip(action.AudioClip.GetId()), nullptr);
  }
}

}  // namespace
