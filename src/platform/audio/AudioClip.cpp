/*
 * Turns .wav and .ogg files, or samples already in memory, into AudioClipData. Decode picks a
 * reader by extension; the reader loads the whole file, converts its samples to floats and hands
 * them to ToMixerStereo. A long ogg at the mixer's rate leaves early, with its path and length but
 * no samples. Failures travel as std::runtime_error up to the loader in RegisterKind, which logs
 * them and returns an empty pointer.
 */
#include "platform/audio/AudioClip.h"

#include <cstring>
#include <stdexcept>

#include "platform/assets/AssetDatabase.h"
#include "platform/audio/AudioMixer.h"
#include "platform/storage/WholeFile.h"
#include "platform/text/Log.h"

#define STB_VORBIS_HEADER_ONLY
#include "stb_vorbis.h"

namespace Ostrel::Framework {

namespace {

std::vector<unsigned char> ReadBytes(const std::filesystem::path& file) {
  std::optional<std::vector<unsigned char>> bytes = ReadWholeFileBytes(file);
  if (!bytes) throw std::runtime_error(file.string() + ": cannot be read");
  return std::move(*bytes);
}

// Puts the bytes together lowest first, as RIFF stores them, so neither the host's byte order nor
// the alignment of p matters.
std::uint32_t U32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}
std::uint16_t U16(const unsigned char* p) {
  return std::uint16_t(p[0] | p[1] << 8);
}

// Interleaved samples of any channel count to stereo at the mixer's rate (linear interpolation when
// the file has another rate; content is made at the mixer's rate, so this is the rare path).
std::vector<float> ToMixerStereo(const std::vector<float>& in, int channels, int rate) {
  std::size_t frames = in.size() / std::size_t(channels);
  // A mono file gives its one channel to both sides; with more than two channels only the first
  // two are kept.
  auto sample = [&](std::size_t frame, int channel) {
    return in[frame * std::size_t(channels) + std::size_t(channels == 1 ? 0 : channel)];
  };
  std::vector<float> stereo;
  if (rate == AudioMixer::SAMPLE_RATE) {
    stereo.resize(frames * 2);
    for (std::size_t f = 0; f < frames; ++f)
      for (int c = 0; c < 2; ++c) stereo[f * 2 + std::size_t(c)] = sample(f, c);
    return stereo;
  }
  std::size_t outFrames = std::size_t(double(frames) * AudioMixer::SAMPLE_RATE / rate);
  stereo.resize(outFrames * 2);
  for (std::size_t f = 0; f < outFrames; ++f) {
    // The output frame's place in the input: for a file at half the mixer's rate, output frame 3
    // lies at 1.5, an even blend of input frames 1 and 2.
    double at = double(f) * rate / AudioMixer::SAMPLE_RATE;
    std::size_t i = std::size_t(at);
    double t = at - double(i);
    // The last input frame has no successor and is blended with itself.
    std::size_t j = i + 1 < frames ? i + 1 : i;
    for (int c = 0; c < 2; ++c)
      stereo[f * 2 + std::size_t(c)] = float(sample(i, c) * (1 - t) + sample(j, c) * t);
  }
  return stereo;
}

std::shared_ptr<const AudioClipData> DecodeWav(const std::filesystem::path& file) {
  std::vector<unsigned char> bytes = ReadBytes(file);
  auto fail = [&](const char* why) { return std::runtime_error(file.string() + ": " + why); };
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) || std::memcmp(bytes.data() + 8, "WAVE", 4))
    throw fail("not a RIFF WAVE file");
  int format = 0, channels = 0, rate = 0, bits = 0;
  const unsigned char* data = nullptr;
  std::size_t dataSize = 0;
  // Chunks may come in any order and unknown ones are skipped, so the samples are converted only
  // after the walk, when the format is known as well.
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    std::uint32_t size = U32(&bytes[at + 4]);
    // A chunk that claims more than the file holds is cut to the bytes present, so a truncated
    // file still plays up to its end.
    if (at + 8 + size > bytes.size()) size = std::uint32_t(bytes.size() - at - 8);
    const unsigned char* body = &bytes[at + 8];
    if (!std::memcmp(&bytes[at], "fmt ", 4) && size >= 16) {
      format = U16(body);
      channels = U16(body + 2);
      rate = int(U32(body + 4));
      bits = U16(body + 14);
      if (format == 0xFFFE && size >= 26) format = U16(body + 24);  // extensible: the sub-format
    } else if (!std::memcmp(&bytes[at], "data", 4)) {
      data = body;
      dataSize = size;
    }
    // Chunk bodies are padded to an even length that the size does not count: a body of 5 bytes
    // moves the walk on by 14.
    at += 8 + size + (size & 1);
  }
  if (!data || channels < 1 || rate <= 0) throw fail("no format or no samples");
  bool pcm = format == 1 && (bits == 16 || bits == 24 || bits == 8);
  bool ieee = format == 3 && bits == 32;
  if (!pcm && !ieee) throw fail("only 8, 16 or 24-bit PCM and 32-bit float samples are read");
  std::size_t width = std::size_t(bits / 8);
  // Leftover bytes too few for a whole sample are dropped by the division.
  std::size_t count = dataSize / width;
  std::vector<float> samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char* p = data + i * width;
    if (ieee) {
      std::uint32_t u = U32(p);
      std::memcpy(&samples[i], &u, 4);
    } else if (bits == 8) {
      // 8-bit samples are unsigned around 128: 0 becomes -1 and 192 becomes 0.5.
      samples[i] = (float(p[0]) - 128.f) / 128.f;
    } else if (bits == 16) {
      samples[i] = float(std::int16_t(U16(p))) / 32768.f;
    } else {
      // The three bytes go into the top of the word so that their sign bit becomes the sign of v;
      // the divisor is therefore 2^31, not 2^23. Bytes 00 00 C0 give -0.5.
      std::int32_t v =
          std::int32_t(std::uint32_t(p[0]) << 8 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 24);
      samples[i] = float(v) / 2147483648.f;
    }
  }
  auto clip = std::make_shared<AudioClipData>();
  clip->Samples = ToMixerStereo(samples, channels, rate);
  clip->SampleRate = AudioMixer::SAMPLE_RATE;
  clip->Frames = std::int64_t(clip->Samples.size() / 2);
  return clip;
}

std::shared_ptr<const AudioClipData> DecodeOgg(const std::filesystem::path& file) {
  std::vector<unsigned char> bytes = ReadBytes(file);
  int error = 0;
  // The decoder reads from `bytes` without copying, so the vector has to outlive it.
  stb_vorbis* vorbis = stb_vorbis_open_memory(bytes.data(), int(bytes.size()), &error, nullptr);
  if (!vorbis)
    throw std::runtime_error(file.string() + ": not an Ogg Vorbis file (error " + std::to_string(error) +
                             ")");
  stb_vorbis_info info = stb_vorbis_get_info(vorbis);
  auto frames = std::int64_t(stb_vorbis_stream_length_in_samples(vorbis));
  auto clip = std::make_shared<AudioClipData>();
  // Only a file already at the mixer's rate is streamed, since any other must pass through
  // ToMixerStereo. An unknown length (0 frames) is decoded whole too.
  if (int(info.sample_rate) == AudioMixer::SAMPLE_RATE && frames > 0 &&
      double(frames) / info.sample_rate > AudioClip::STREAM_ABOVE_SECONDS) {
    stb_vorbis_close(vorbis);
    clip->Streamed = true;
    clip->Source = file;
    clip->SampleRate = AudioMixer::SAMPLE_RATE;
    clip->Frames = frames;
    return clip;
  }
  std::vector<float> samples;
  std::vector<float> block(4096 * std::size_t(info.channels));
  for (;;) {
    // The last argument counts floats, the result counts frames per channel: 1000 frames of stereo
    // append 2000 floats. Zero means the end.
    int got =
        stb_vorbis_get_samples_float_interleaved(vorbis, info.channels, block.data(), 4096 * info.channels);
    if (got <= 0) break;
    samples.insert(samples.end(), block.begin(), block.begin() + std::ptrdiff_t(got) * info.channels);
  }
  stb_vorbis_close(vorbis);
  clip->Samples = ToMixerStereo(samples, info.channels, int(info.sample_rate));
  clip->SampleRate = AudioMixer::SAMPLE_RATE;
  clip->Frames = std::int64_t(clip->Samples.size() / 2);
  return clip;
}

}  // namespace

std::shared_ptr<const AudioClipData> AudioClip::Decode(const std::filesystem::path& file) {
  // The comparison is exact, so an extension in capitals is refused.
  std::string extension = file.extension().string();
  if (extension == ".wav") return DecodeWav(file);
  if (extension == ".ogg") return DecodeOgg(file);
  throw std::runtime_error(file.string() + ": not a .wav or .ogg file");
}

std::shared_ptr<const AudioClipData> AudioClip::FromSamples(std::vector<float> stereo, int rate) {
  auto clip = std::make_shared<AudioClipData>();
  // Samples at the mixer's rate are moved, not copied.
  clip->Samples = rate == AudioMixer::SAMPLE_RATE ? std::move(stereo) : ToMixerStereo(stereo, 2, rate);
  clip->SampleRate = AudioMixer::SAMPLE_RATE;
  clip->Frames = std::int64_t(clip->Samples.size() / 2);
  return clip;
}

void AudioClip::RegisterKind() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  AssetDatabase::RegisterKind<AudioClip>({".ogg", ".wav"}, [](const std::filesystem::path& file) {
    // A file that fails to decode costs one log entry and one missing asset; the exception does
    // not reach the database.
    try {
      return std::unique_ptr<Object>(std::make_unique<AudioClip>(Decode(file)));
    } catch (const std::runtime_error& e) {
      Log::Error(e.what());
      return std::unique_ptr<Object>();
    }
  });
}

}  // namespace Ostrel::Framework
