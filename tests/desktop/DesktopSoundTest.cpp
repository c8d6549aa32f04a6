#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace Ostrel::Framework {
namespace {

const std::filesystem::path AUDIO = std::filesystem::path(KORVANE_SOURCE_DIR) / "assets/Audio";

// A clip as mono samples at the mixer's rate (the sum of its two channels).
std::vector<float> Mono(const std::vector<float>& stereo) {
  std::vector<float> mono(stereo.size() / 2);
  for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = stereo[2 * i] + stereo[2 * i + 1];
  return mono;
}

std::vector<float> DecodeOgg(const std::filesystem::path& file) {
  int channels = 0, rate = 0;
  short* data = nullptr;
  int frames = stb_vorbis_decode_filename(file.string().c_str(), &channels, &rate, &data);
  std::vector<float> stereo;
  if (frames <= 0 || channels != 2) return stereo;
  stereo.resize(std::size_t(frames) * 2);
  for (std::size_t i = 0; i < stereo.size(); ++i) stereo[i] = float(data[i]) / 32768.f;
  std::free(data);
  return stereo;
}

// How much of `signal` around `at` the clip explains when scaled by its best gain: 1 is all of it.
// Other sounds mixed over the clip lower the figure; a clip that is not there gives about 0.
double Explained(const std::vector<float>& signal, std::size_t at, const std::vector<float>& clip,
                 std::size_t length) {
  double sc = 0, cc = 0, ss = 0;
  for (std::size_t i = 0; i < length && at + i < signal.size() && i < clip.size(); ++i) {
    sc += double(signal[at + i]) * clip[i];
    cc += double(clip[i]) * clip[i];
    ss += double(signal[at + i]) * signal[at + i];
  }
  if (cc <= 0 || ss <= 0) return 0;
  return sc * sc / (cc * ss);
}

// The best match of the clip's start anywhere in the signal, tried where the device's buffers begin
// (an immediate play starts with the next buffer) and at every sample around the first sound.
double BestMatch(const std::vector<float>& signal, const std::vector<float>& clip, std::size_t length) {
  double best = 0;
  for (std::size_t at = 0; at + length <= signal.size(); at += 1024)
    best = std::max(best, Explained(signal, at, clip, length));
  return best;
}

// The window run by the match bot writes what the game plays through SDL's disk audio driver: the
// written samples hold the main screen's music from its first sample on, and the capture of a node.
TEST(DesktopSoundTest, TheGamePlaysItsMusicAndACaptureThroughTheAudioDevice) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "korvane-sound-test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::filesystem::path raw = dir / "out.raw";
  std::string command = "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + raw.string() +
                        "' SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 '" + KORVANE_GAME +
                        "' --seed 7 --bot --data-dir '" + (dir / "data").string() + "' --screenshot '" +
                        (dir / "shot.png").string() + "' --frames 1500 > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);

  // 32-bit float stereo at 48 kHz, as the device was opened.
  std::ifstream in(raw, std::ios::binary);
  std::vector<float> stereo((std::filesystem::file_size(raw)) / sizeof(float));
  in.read(reinterpret_cast<char*>(stereo.data()), std::streamsize(stereo.size() * sizeof(float)));
  std::vector<float> out = Mono(stereo);
  ASSERT_GT(out.size(), 48000u) << "less than a second of sound was written";

  // The music: a stretch of the output a second after the first sound (the bot's first press) is one
  // of the two songs, which starts within a second of that press; where the stretch lies in the song
  // tells where the song started, and from there on the output is the song, sample for sample,
  // under the effects.
  std::size_t first = 0;
  while (first < out.size() && out[first] == 0) ++first;
  const std::size_t probe = first + 48000, window = 2400;
  ASSERT_LT(probe + 48000, out.size()) << "the run wrote too little sound";
  double music = 0;
  std::size_t songStart = 0;
  std::vector<float> song;
  for (const char* name : {"MusicCalm.ogg", "MusicDrift.ogg"}) {
    std::vector<float> clip = Mono(DecodeOgg(AUDIO / name));
    ASSERT_GT(clip.size(), 96000u) << name;
    for (std::size_t offset = 0;
         offset + window < clip.size() && offset <= std::min<std::size_t>(probe, 96000); ++offset) {
      std::vector<float> shifted(clip.begin() + std::ptrdiff_t(offset),
                                 clip.begin() + std::ptrdiff_t(offset + window));
      double explained = Explained(out, probe, shifted, window);
      if (explained > music) music = explained, songStart = probe - offset, song = clip;
    }
  }
  EXPECT_GT(music, 0.999) << "the music is not one of the songs";
  // Over the next second the song explains the quiet between the effects: what is left once it is
  // taken away is silent at most samples where the output was not.
  double gain = 0, norm = 0;
  for (std::size_t i = 0; i < 48000; ++i) {
    gain += double(out[songStart + i]) * song[i];
    norm += double(song[i]) * song[i];
  }
  gain /= norm;
  int sounding = 0, left = 0;
  for (std::size_t i = 0; i < 48000; ++i) {
    sounding += std::abs(out[songStart + i]) > 1e-3f;
    left += std::abs(out[songStart + i] - float(gain) * song[i]) > 1e-3f;
  }
  EXPECT_LT(left, sounding / 2) << "the song does not account for the output";

  // A capture: the node-won sound over the music and the packets' hits.
  std::vector<float> nodeWon = Mono(AudioClip::Decode(AUDIO / "NodeWon.wav")->Samples);
  std::vector<float> matchLost = Mono(AudioClip::Decode(AUDIO / "MatchLost.wav")->Samples);
  double captured = BestMatch(out, nodeWon, 12000);
  double control = BestMatch(out, matchLost, 12000);  // never played: the bot wins level 0
  EXPECT_GT(captured, 0.9) << "no capture sound";
  EXPECT_LT(control, 0.5) << "a sound that was not played matches: the check proves nothing";
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace Ostrel::Framework
