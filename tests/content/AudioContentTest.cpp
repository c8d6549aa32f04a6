#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/AudioSystemSettings.h"
#include "gameaudio/GameSounds.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/JsonFields.h"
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

// Music is decoded from its file while it plays. A looping track whose file is cut short while it
// plays (an update replacing the assets, a failing disk) plays what it has and ends; going back to
// its start and finding nothing again must not loop for ever.
TEST(AudioContentTest, ALoopingTrackWhoseFileIsCutShortEnds) {
  std::filesystem::path copy = std::filesystem::temp_directory_path() / "korvane-cut-music.ogg";
  std::filesystem::copy_file(AssetDatabase::Resolve("Audio/MusicCalm", ".ogg"), copy,
                             std::filesystem::copy_options::overwrite_existing);
  auto clip = AudioClip::Decode(copy);
  ASSERT_TRUE(clip->Streamed);
  {
    AudioStream stream(clip, 0, true);
    std::filesystem::resize_file(copy, 0);
    std::vector<float> block(2048 * 2);
    int rounds = 0;
    for (; rounds < 1000 && !stream.Finished(); ++rounds) {
      stream.Read(block.data(), 2048);
      stream.Fill();
    }
    EXPECT_TRUE(stream.Finished()) << rounds << " rounds";
  }
  std::filesystem::remove(copy);
}

// Every sound the templates and the code name is an action of the shipped tables: a number that is
// not would only be noticed, once, in a running match.
TEST(AudioContentTest, EverySoundTheTemplatesAndTheCodeNameIsInTheTables) {
  AudioSystemSettings settings;
  settings.SetName("Music");
  settings.ReadDocument(AssetDatabase::ReadDocument("Resources/Settings/Music"));
  settings.Initialize();
  auto named = [&](int id) { return id < 0 || settings.GetAction(id) != nullptr; };
  for (int id :
       {GameSounds::PACKET_HIT_PLAYER, GameSounds::PACKET_HIT_ENEMY, GameSounds::NODE_WON,
        GameSounds::NODE_LOST, GameSounds::LAST_NODE_WON, GameSounds::LAST_NODE_LOST, GameSounds::MATCH_WON,
        GameSounds::MATCH_LOST, GameSounds::BUTTON_CLICK, GameSounds::AMBIENT_MUSIC})
    EXPECT_TRUE(named(id)) << id;
  int fields = 0;
  const std::filesystem::path templates = std::filesystem::path(KORVANE_SOURCE_DIR) / "assets/Templates";
  for (const char* folder : {"Nodes", "Packets"})
    for (const auto& entry : std::filesystem::directory_iterator(templates / folder)) {
      std::ifstream in(entry.path());
      Json document = Json::parse(in);
      for (const Json& component : document["Components"])
        for (const auto& [key, value] : component.items())
          if (key.size() > 5 && key.ends_with("Audio") && value.is_number_integer()) {
            ++fields;
            EXPECT_TRUE(named(value.get<int>())) << entry.path().filename() << " " << key << " " << value;
          }
    }
  EXPECT_GE(fields, 5 * 4 + 3 * 2) << "every node kind names its capture sounds, every packet its hits";
}

}  // namespace
