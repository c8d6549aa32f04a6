#pragma once
// A streamed clip being played: decoded ahead into a ring of samples on the main thread (Fill), read
// by the mixer without locks (Read). One writer (the main thread) and one reader (the mixer).

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"

struct stb_vorbis;

namespace Ostrel::Framework {

class AudioStream {
 public:
  // Decoded ahead of the mixer's reading position.
  static constexpr double AHEAD_SECONDS = 2.0;

  // Opens the clip's file, positioned at `startFrame`, and decodes the first stretch at once; throws
  // naming the file when it does not open.
  AudioStream(std::shared_ptr<const AudioClipData> clip, std::int64_t startFrame, bool loop);
  ~AudioStream();
  AudioStream(const AudioStream&) = delete;
  AudioStream& operator=(const AudioStream&) = delete;

  // Main thread: decodes until the ring is full or the clip has ended.
  void Fill();
  // Mixer: copies up to `frames` frames into `out` (interleaved stereo); returns the frames copied.
  int Read(float* out, int frames);
  // Mixer: no frame is left and none will come.
  bool Finished() const;
  void SetLoop(bool loop) { m_Loop.store(loop, std::memory_order_relaxed); }

 private:
  std::shared_ptr<const AudioClipData> m_Clip;
  stb_vorbis* m_Vorbis = nullptr;
  int m_Channels = 2;
  std::vector<float> m_Ring;  // interleaved stereo frames
  std::int64_t m_RingFrames = 0;
  std::vector<float> m_Block;  // one decoded block before it is copied into the ring
  std::atomic<std::int64_t> m_Written{0}, m_Read{0};
  std::atomic<bool> m_Loop{false}, m_Ended{false};
};

}  // namespace Ostrel::Framework
