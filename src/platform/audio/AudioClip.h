#pragma once
// An audio clip asset (.wav or .ogg under assets/), always stereo at the mixer's rate.
//
// Short clips (sound effects) are decoded whole when loaded. Long ogg files (music) are checked when
// loaded and decoded ahead from their file while they play (AudioStream), never in the mixing call:
// a track's encoded bytes are half a megabyte, and in the browser the file is in memory already. The
// samples are shared by reference: a voice that plays the clip keeps them alive, so unloading the
// asset while it plays frees them only after the mixer has let go of the voice.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/objects/Object.h"

namespace Ostrel::Framework {

struct AudioClipData {
  int SampleRate = 0;            // always the mixer's rate for decoded clips
  std::int64_t Frames = 0;       // length in sample frames (one left and one right sample)
  std::vector<float> Samples;    // interleaved stereo; empty for a streamed clip
  std::filesystem::path Source;  // the ogg file of a streamed clip
  bool Streamed = false;
};

class AudioClip final : public Object {
  OSTREL_KEYS(AudioClip, Object)

 public:
  // Ogg files longer than this stream instead of decoding whole.
  static constexpr double STREAM_ABOVE_SECONDS = 8.0;

  explicit AudioClip(std::shared_ptr<const AudioClipData> data) : m_Data(std::move(data)) {}

  double Length() const { return m_Data->SampleRate ? double(m_Data->Frames) / m_Data->SampleRate : 0; }
  std::int64_t Samples() const { return m_Data->Frames; }
  int Frequency() const { return m_Data->SampleRate; }
  bool Streamed() const { return m_Data->Streamed; }
  const std::shared_ptr<const AudioClipData>& Data() const { return m_Data; }

  // Decodes a file; throws std::runtime_error naming the file and the reason.
  static std::shared_ptr<const AudioClipData> Decode(const std::filesystem::path& file);
  // Interleaved stereo samples at `rate` turned into a clip (tests and tools).
  static std::shared_ptr<const AudioClipData> FromSamples(std::vector<float> stereo, int rate);
  // Makes the asset database load .ogg and .wav files as clips (once; later calls do nothing).
  static void RegisterKind();

 private:
  std::shared_ptr<const AudioClipData> m_Data;
};

}  // namespace Ostrel::Framework
