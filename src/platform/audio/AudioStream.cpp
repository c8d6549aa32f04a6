/*
 * Decodes a Vorbis file into a ring of stereo frames that the mixer drains. The constructor opens
 * the file, seeks, sizes the buffers and calls Fill once, so sound is ready before the first Read.
 * m_Written and m_Read are running frame totals that never wrap back: their difference is what is
 * buffered, and the remainder by the ring's length gives the place in it. Each side stores only
 * its own total, after it has touched the samples.
 */
#include "platform/audio/AudioStream.h"

#include <algorithm>
#include <stdexcept>

#include "platform/audio/AudioMixer.h"

#define STB_VORBIS_HEADER_ONLY
#include "stb_vorbis.h"

namespace Ostrel::Framework {

namespace {
constexpr int BLOCK_FRAMES = 2048;
}

AudioStream::AudioStream(std::shared_ptr<const AudioClipData> clip, std::int64_t startFrame, bool loop)
    : m_Clip(std::move(clip)), m_Loop(loop) {
  int error = 0;
  m_Vorbis = stb_vorbis_open_filename(m_Clip->Source.string().c_str(), &error, nullptr);
  if (!m_Vorbis)
    throw std::runtime_error(m_Clip->Source.string() + ": the streamed clip does not open (error " +
                             std::to_string(error) + ")");
  m_Channels = stb_vorbis_get_info(m_Vorbis).channels;
  if (startFrame > 0 && startFrame < m_Clip->Frames) stb_vorbis_seek(m_Vorbis, unsigned(startFrame));
  m_RingFrames = std::int64_t(AHEAD_SECONDS * AudioMixer::SAMPLE_RATE);
  m_Ring.assign(std::size_t(m_RingFrames) * 2, 0.f);
  m_Block.assign(std::size_t(BLOCK_FRAMES) * std::size_t(m_Channels), 0.f);
  Fill();
}

AudioStream::~AudioStream() {
  if (m_Vorbis) stb_vorbis_close(m_Vorbis);
}

void AudioStream::Fill() {
  if (m_Ended.load(std::memory_order_relaxed)) return;
  std::int64_t written = m_Written.load(std::memory_order_relaxed);
  bool rewound = false;
  for (;;) {
    std::int64_t space = m_RingFrames - (written - m_Read.load(std::memory_order_acquire));
    // Decoding waits for room for a whole block, so a full one never overwrites unread frames.
    if (space < BLOCK_FRAMES) break;
    // The size passed is in floats over all channels, while the result counts frames.
    int got = stb_vorbis_get_samples_float_interleaved(m_Vorbis, m_Channels, m_Block.data(),
                                                       BLOCK_FRAMES * m_Channels);
    if (got <= 0) {
      // A loop that gives nothing right after going back (a file cut short or gone bad since it
      // was loaded) ends instead of going round for ever.
      if (!m_Loop.load(std::memory_order_relaxed) || rewound) {
        m_Ended.store(true, std::memory_order_release);
        break;
      }
      // The loop goes on with the first sample right after the last: no gap, no click of its own.
      stb_vorbis_seek_start(m_Vorbis);
      rewound = true;
      continue;
    }
    rewound = false;
    for (int f = 0; f < got; ++f) {
      // In the ring of 96000 frames, frame 95999 fills the last place and frame 96000 the first.
      std::size_t at = std::size_t((written + f) % m_RingFrames) * 2;
      const float* in = &m_Block[std::size_t(f) * std::size_t(m_Channels)];
      m_Ring[at] = in[0];
      // Mono goes to both sides; channels past the second are dropped.
      m_Ring[at + 1] = m_Channels > 1 ? in[1] : in[0];
    }
    written += got;
    m_Written.store(written, std::memory_order_release);
  }
}

int AudioStream::Read(float* out, int frames) {
  std::int64_t read = m_Read.load(std::memory_order_relaxed);
  std::int64_t available = m_Written.load(std::memory_order_acquire) - read;
  // When the ring runs low the count is short and the rest of `out` is left untouched.
  int count = int(std::min<std::int64_t>(available, frames));
  for (int f = 0; f < count; ++f) {
    std::size_t at = std::size_t((read + f) % m_RingFrames) * 2;
    out[f * 2] = m_Ring[at];
    out[f * 2 + 1] = m_Ring[at + 1];
  }
  m_Read.store(read + count, std::memory_order_release);
  return count;
}

bool AudioStream::Finished() const {
  // m_Ended is read first: it is set after the last store to m_Written, so seeing it guarantees
  // the final total.
  return m_Ended.load(std::memory_order_acquire) &&
         m_Read.load(std::memory_order_relaxed) == m_Written.load(std::memory_order_acquire);
}

}  // namespace Ostrel::Framework
