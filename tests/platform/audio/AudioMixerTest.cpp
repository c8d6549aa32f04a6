/*
 * Plays both sides of the one shared mixer by hand: Start, Stop and Update are the game's side,
 * and Render stands in for the audio device pulling frames. Commands travel from the first to the
 * second, and Update settles what the game's side knows, such as active voices and clips to let go
 * of. The clock stands still without Render, so a test decides exactly which frame it has reached.
 */
#include "platform/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"

using namespace Ostrel::Framework;

namespace {

class AudioMixerTest : public ::testing::Test {
 protected:
  void SetUp() override { Mixer().Reset(); }
  void TearDown() override { Mixer().Reset(); }
  static AudioMixer& Mixer() { return AudioMixer::Instance(); }

  // A clip whose every frame is `value` on both channels.
  static std::shared_ptr<const AudioClipData> Constant(std::int64_t frames, float value) {
    // Samples are interleaved left and right, hence two floats per frame. Using the mixer's own
    // rate makes one clip frame one output frame.
    return AudioClip::FromSamples(std::vector<float>(std::size_t(frames) * 2, value),
                                  AudioMixer::SAMPLE_RATE);
  }
  // Renders `frames` frames in calls of `block` frames; returns the left channel.
  static std::vector<float> RenderLeft(int frames, int block) {
    std::vector<float> left;
    std::vector<float> buffer(std::size_t(block) * 2);
    // Whole blocks only, so the result may be longer than asked: 6144 frames in blocks of 480 give
    // 13 blocks, or 6240.
    for (int done = 0; done < frames; done += block) {
      Mixer().Render(buffer.data(), block);
      for (int i = 0; i < block; ++i) left.push_back(buffer[std::size_t(i) * 2]);
    }
    return left;
  }
};

TEST_F(AudioMixerTest, AScheduledStartLandsOnItsExactSample) {
  struct Case {
    std::int64_t startAt;
    int block;  // frames per Render call
  };
  // Starts fall on the first and last frame of a block, just past a boundary, and deep into a
  // later one. With 4097 and blocks of 480 the clip begins 257 frames into the ninth block, and
  // its 300 frames run on into the tenth.
  for (Case c : {Case{0, 512}, Case{1, 512}, Case{511, 512}, Case{512, 512}, Case{1023, 256},
                 Case{1025, 2048}, Case{4097, 480}}) {
    // StartAt is counted on the mixer's clock, which has to be back at 0 for each case.
    Mixer().Reset();
    AudioMixer::VoiceStart start;
    start.Clip = Constant(300, 0.5f);
    start.StartAt = c.startAt;
    Mixer().Start(start);
    std::vector<float> left = RenderLeft(6144, c.block);
    auto first = std::find_if(left.begin(), left.end(), [](float s) { return s != 0; });
    ASSERT_NE(first, left.end()) << c.startAt;
    EXPECT_EQ(first - left.begin(), c.startAt) << "block " << c.block;
    // The whole clip plays, and nothing after it.
    auto last = std::find_if(left.rbegin(), left.rend(), [](float s) { return s != 0; });
    EXPECT_EQ(left.rend() - last - 1, c.startAt + 299);
  }
}

TEST_F(AudioMixerTest, AVoiceBeyondThirtyTwoTakesOverTheOldestEffect) {
  auto clip = Constant(48000, 0.01f);
  AudioMixer::VoiceStart loop;
  loop.Clip = clip;
  loop.Loop = true;
  AudioMixer::Handle music = Mixer().Start(loop);  // the oldest of all, but kept
  std::vector<AudioMixer::Handle> effects;
  // Together with the loop these take every voice. Nothing is rendered, so none can play to its
  // end and free one.
  for (int i = 0; i < AudioMixer::MAX_VOICES - 1; ++i) effects.push_back(Mixer().Start({.Clip = clip}));
  Mixer().Update();
  EXPECT_EQ(Mixer().ActiveVoices(), AudioMixer::MAX_VOICES);

  AudioMixer::Handle extra = Mixer().Start({.Clip = clip});
  Mixer().Update();
  EXPECT_TRUE(Mixer().IsActive(extra));
  EXPECT_TRUE(Mixer().IsActive(music));
  EXPECT_FALSE(Mixer().IsActive(effects[0]));
  // The slot is the same but the old handle reads as inactive, so a handle is more than its slot
  // number.
  EXPECT_EQ(extra.Slot, effects[0].Slot);
  for (std::size_t i = 1; i < effects.size(); ++i) EXPECT_TRUE(Mixer().IsActive(effects[i])) << i;
  EXPECT_EQ(Mixer().ActiveVoices(), AudioMixer::MAX_VOICES);
}

TEST_F(AudioMixerTest, AClipUnloadedWhilePlayingIsFreedOnlyAfterTheMixerLetsGo) {
  auto asset = std::make_unique<AudioClip>(Constant(4800, 0.25f));
  std::weak_ptr<const AudioClipData> samples = asset->Data();
  AudioMixer::Handle voice = Mixer().Start({.Clip = asset->Data()});
  asset.reset();  // the asset goes while its clip plays

  std::vector<float> left = RenderLeft(1024, 1024);
  Mixer().Update();
  EXPECT_FALSE(samples.expired());
  EXPECT_FLOAT_EQ(left[1000], 0.25f);

  Mixer().Stop(voice);
  EXPECT_FALSE(samples.expired());  // the stop has not reached the mixing side yet
  // The render carries out the stop and the update follows; only after both must the last
  // reference be gone.
  RenderLeft(1024, 1024);
  Mixer().Update();
  EXPECT_TRUE(samples.expired());
  EXPECT_EQ(Mixer().HeldClips(), 0u);
}

TEST_F(AudioMixerTest, AClipThatPlaysToItsEndIsLetGoOfAndItsVoiceIsFree) {
  std::weak_ptr<const AudioClipData> samples;
  {
    // The scope ends the test's own hold on the clip, so the mixer's would be the last.
    auto clip = Constant(100, 0.5f);
    samples = clip;
    AudioMixer::Handle voice = Mixer().Start({.Clip = clip});
    RenderLeft(256, 256);
    EXPECT_FALSE(Mixer().IsActive(voice));
  }
  Mixer().Update();
  EXPECT_TRUE(samples.expired());
  EXPECT_EQ(Mixer().ActiveVoices(), 0);
}

// Music is decoded from its file while it plays: a file gone since the clip was loaded leaves the
// music silent and takes no voice, and the next sound still plays.
TEST_F(AudioMixerTest, AStreamedClipWhoseFileIsGoneIsNotPlayed) {
  auto music = std::make_shared<AudioClipData>();
  music->Streamed = true;
  music->SampleRate = AudioMixer::SAMPLE_RATE;
  music->Frames = 10 * AudioMixer::SAMPLE_RATE;
  music->Source = std::filesystem::temp_directory_path() / "korvane-no-such-music.ogg";
  std::filesystem::remove(music->Source);
  AudioMixer::Handle voice;
  EXPECT_NO_THROW(voice = Mixer().Start({.Clip = music, .Loop = true}));
  EXPECT_FALSE(voice.IsSet());
  EXPECT_EQ(Mixer().ActiveVoices(), 0);
  AudioMixer::Handle effect = Mixer().Start({.Clip = Constant(1000, 0.5f)});
  EXPECT_TRUE(effect.IsSet());
  EXPECT_FLOAT_EQ(RenderLeft(64, 64)[10], 0.5f);
}

TEST_F(AudioMixerTest, AGroupVolumeParameterScalesItsVoicesInDecibels) {
  struct Case {
    float dB;
    float gain;
  };
  Mixer().ExposeVolume("Music", "MusicVolume");
  int group = Mixer().Group("Music");
  // Gain is 10^(dB / 20), so -6.0206 halves the sound, but -80 and below count as silence. At -80
  // the formula would still leave 0.8 × 0.0001 = 0.00008, above the tolerance of 0.00001.
  for (Case c : {Case{0, 1}, Case{-6.0206f, 0.5f}, Case{-80, 0}, Case{-100, 0}}) {
    ASSERT_TRUE(Mixer().SetFloat("MusicVolume", c.dB));
    float read = 1;
    ASSERT_TRUE(Mixer().GetFloat("MusicVolume", read));
    EXPECT_EQ(read, c.dB);
    Mixer().Start({.Clip = Constant(64, 0.8f), .Group = group});
    std::vector<float> left = RenderLeft(64, 64);
    EXPECT_NEAR(left[10], 0.8f * c.gain, 1e-5) << c.dB;
  }
  EXPECT_FALSE(Mixer().SetFloat("NoSuchParameter", 0));
}

TEST_F(AudioMixerTest, WithoutADeviceTheClockStandsStillAndCommandsStillApply) {
  AudioMixer::Handle voice = Mixer().Start({.Clip = Constant(64, 0.5f), .Loop = true});
  // No Render runs to empty the queue here, so the commands have to be applied without it, and the
  // looping voice started first must survive them.
  for (int i = 0; i < 2000; ++i)
    Mixer().Stop(Mixer().Start({.Clip = Constant(64, 0.5f)}));  // more than the queue holds
  Mixer().Update();
  EXPECT_EQ(Mixer().ClockFrames(), 0);
  EXPECT_TRUE(Mixer().IsActive(voice));
  EXPECT_EQ(Mixer().ActiveVoices(), 1);
}

}  // namespace
