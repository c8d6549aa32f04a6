#pragma once
// A scene component that plays one clip through the mixer: clip, time position, loop flag, volume
// and output group (a mixer group by name); play now, play at an audio-clock time, stop, pause and
// resume. Changes reach the mixing side with its next Render.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/objects/Component.h"

namespace Ostrel::Framework {

class AudioSource final : public Component {
  OSTREL_KEYS(AudioSource, Component)

 public:
  // nullptr clears the clip (and stops the source).
  void SetClip(const AudioClip* clip);
  const std::shared_ptr<const AudioClipData>& ClipData() const { return m_Clip; }
  bool HasClip() const { return m_Clip != nullptr; }

  // Seconds from the clip's start: where playing is now, or where the next Play starts.
  float Time() const;
  void SetTime(float seconds);
  bool Loop() const { return m_Loop; }
  void SetLoop(bool loop);
  float Volume() const { return m_Volume; }
  void SetVolume(float volume);
  const std::string& OutputGroup() const { return m_OutputGroup; }
  void SetOutputGroup(std::string group) { m_OutputGroup = std::move(group); }

  void Play();
  // Starts at the audio clock's time `clockSeconds` (at once when that has passed).
  void PlayScheduled(double clockSeconds);
  void Stop();
  void Pause();
  void UnPause();
  // Playing or scheduled, and not paused.
  bool IsPlaying() const;
  AudioMixer::Handle Voice() const { return m_Voice; }

  template <class V>
  void VisitFields(V& v) {
    v("Volume", m_Volume);
    v("Loop", m_Loop);
    v("OutputGroup", m_OutputGroup);
  }

 protected:
  void OnDestroy() override { Stop(); }

 private:
  void StartVoice(std::int64_t startAt);

  std::shared_ptr<const AudioClipData> m_Clip;
  AudioMixer::Handle m_Voice;
  float m_Time = 0;
  float m_Volume = 1;
  bool m_Loop = false;
  bool m_Paused = false;
  std::string m_OutputGroup;
};

}  // namespace Ostrel::Framework
