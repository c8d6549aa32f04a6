#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// How much of `signal` from `at` the clip from `from` explains when scaled by its best gain: 1 is
// all of it. Other sounds mixed over the clip lower the figure; a clip that is not there gives
// about 0.
double Explained(const std::vector<float>& signal, std::size_t at, const std::vector<float>& clip,
                 std::size_t length, std::size_t from = 0) {
  double sc = 0, cc = 0, ss = 0;
  for (std::size_t i = 0; i < length && at + i < signal.size() && from + i < clip.size(); ++i) {
    sc += double(signal[at + i]) * clip[from + i];
    cc += double(clip[from + i]) * clip[from + i];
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
  // A folder of its own: runs from other build trees may be writing their sound at the same time.
  std::string pattern = (std::filesystem::temp_directory_path() / "korvane-sound-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  std::filesystem::path dir = pattern;
  std::filesystem::path raw = dir / "out.raw";
  std::string command = "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + raw.string() +
                        "' SDL_VIDEODRIVER=offscreen '" + KORVANE_GAME + "' --seed 7 --bot --data-dir '" +
                        (dir / "data").string() + "' --screenshot '" + (dir / "shot.png").string() +
                        "' --frames 1500 > '" + (dir / "log").string() + "' 2>&1";
  if (std::system(command.c_str()) != 0) {
    std::ifstream log(dir / "log");
    FAIL() << "the game failed:\n" << std::string(std::istreambuf_iterator<char>(log), {});
  }

  // 32-bit float stereo at 48 kHz, as the device was opened.
  std::ifstream in(raw, std::ios::binary);
  std::vector<float> stereo((std::filesystem::file_size(raw)) / sizeof(float));
  in.read(reinterpret_cast<char*>(stereo.data()), std::streamsize(stereo.size() * sizeof(float)));
  std::vector<float> out = Mono(stereo);
  ASSERT_GT(out.size(), 48000u) << "less than a second of sound was written";

  // The music: one of the two songs, sample for sample. Stretches of the output after the first
  // sound (the bot's first press) are looked up in the songs; where one lies tells where its song
  // started. An effect mixed over a stretch spoils it, so stretches are tried until one is the song
  // alone, and a second stretch must then be the same song from the same start.
  std::size_t first = 0;
  while (first < out.size() && out[first] == 0) ++first;
  const std::size_t window = 2400, spacing = 12000, probes = 8;
  ASSERT_LT(first + 6000 + spacing * probes + window, out.size()) << "the run wrote too little sound";
  std::vector<std::vector<float>> songs;
  for (const char* name : {"MusicCalm.ogg", "MusicDrift.ogg"}) {
    songs.push_back(Mono(DecodeOgg(AUDIO / name)));
    ASSERT_GT(songs.back().size(), 96000u) << name;
  }
  double music = 0;
  std::size_t song = 0, songStart = 0, found = probes;
  for (std::size_t k = 0; k < probes && music <= 0.999; ++k) {
    std::size_t probe = first + 6000 + spacing * k;
    // The song starts between a second before the first sound and the stretch.
    for (std::size_t s = 0; s < songs.size(); ++s)
      for (std::size_t offset = 0; offset <= std::min(probe, probe - first + 48000); ++offset) {
        double explained = Explained(out, probe, songs[s], window, offset);
        if (explained > music) music = explained, song = s, songStart = probe - offset, found = k;
      }
  }
  EXPECT_GT(music, 0.999) << "no stretch of the output is one of the songs";
  double again = 0;
  for (std::size_t k = 0; k < probes; ++k) {
    std::size_t probe = first + 6000 + spacing * k;
    if (k != found) again = std::max(again, Explained(out, probe, songs[song], window, probe - songStart));
  }
  EXPECT_GT(again, 0.99) << "the song does not go on from where it started";

  // A capture: the node-won sound over the music and the packets' hits.
  std::vector<float> nodeWon = Mono(AudioClip::Decode(AUDIO / "NodeWon.wav")->Samples);
  std::vector<float> matchLost = Mono(AudioClip::Decode(AUDIO / "MatchLost.wav")->Samples);
  double captured = BestMatch(out, nodeWon, 12000);
  double control = BestMatch(out, matchLost, 12000);  // never played: the bot wins level 0
  EXPECT_GT(captured, 0.8) << "no capture sound";
  EXPECT_LT(control, 0.5) << "a sound that was not played matches: the check proves nothing";
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace Ostrel::Framework
