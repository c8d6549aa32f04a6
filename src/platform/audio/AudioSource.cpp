/*
 * Keeps a source's settings in its own fields and passes them on to a mixer voice held by handle.
 * Play and PlayScheduled go through StartVoice, which stops the previous voice before it asks for
 * a new one. Loop and volume changes go both to the fields and to the current voice, so the next
 * voice starts with them too.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

namespace Ostrel::Framework {

namespace {
AudioMixer& Mixer() {
  return AudioMixer::Instance();
}
}  // namespace

void AudioSource::SetClip(const AudioClip* clip) {
  Stop();
  m_Clip = clip ? clip->Data() : nullptr;
  m_Time = 0;
}

// m_Time stays where playing last started or jumped to; while a voice is active the mixer's
// position is read instead.
float AudioSource::Time() const {
  if (!m_Clip || !Mixer().IsActive(m_Voice)) return m_Time;
  return float(double(Mixer().Position(m_Voice, std::int64_t(m_Time * AudioMixer::SAMPLE_RATE))) /
               AudioMixer::SAMPLE_RATE);
}

void AudioSource::SetTime(float seconds) {
  m_Time = std::max(0.f, seconds);
  if (!Mixer().IsActive(m_Voice)) return;
  if (m_Clip->Streamed) {
    // A stream is decoded from where it starts: jumping starts it again there.
    bool paused = m_Paused;
    // StartVoice clears m_Paused, hence the copy taken before it.
    StartVoice(-1);
    if (paused) Pause();
  } else {
    Mixer().Seek(m_Voice, std::int64_t(std::llround(double(m_Time) * AudioMixer::SAMPLE_RATE)));
  }
}

void AudioSource::SetLoop(bool loop) {
  m_Loop = loop;
  Mixer().SetLoop(m_Voice, loop);
}

void AudioSource::SetVolume(float volume) {
  m_Volume = volume;
  Mixer().SetVolume(m_Voice, volume);
}

void AudioSource::StartVoice(std::int64_t startAt) {
  Mixer().Stop(m_Voice);
  m_Voice = {};
  m_Paused = false;
  if (!m_Clip) return;
  AudioMixer::VoiceStart start;
  start.Clip = m_Clip;
  start.Position = std::int64_t(std::llround(double(m_Time) * AudioMixer::SAMPLE_RATE));
  start.Loop = m_Loop;
  start.Volume = m_Volume;
  // Looked up at each start, so a changed output group takes effect with the next voice.
  start.Group = m_OutputGroup.empty() ? -1 : Mixer().Group(m_OutputGroup);
  start.StartAt = startAt;
  m_Voice = Mixer().Start(start);
}

void AudioSource::Play() {
  StartVoice(-1);
}

void AudioSource::PlayScheduled(double clockSeconds) {
  // 2.5 s becomes frame 120000; the clamp keeps a negative time from reading as -1, as soon as
  // possible.
  StartVoice(std::max<std::int64_t>(0, std::llround(clockSeconds * AudioMixer::SAMPLE_RATE)));
}

void AudioSource::Stop() {
  Mixer().Stop(m_Voice);
  m_Voice = {};
  m_Paused = false;
}

void AudioSource::Pause() {
  if (!Mixer().IsActive(m_Voice)) return;
  m_Paused = true;
  Mixer().SetPaused(m_Voice, true);
}

void AudioSource::UnPause() {
  if (!m_Paused) return;
  m_Paused = false;
  Mixer().SetPaused(m_Voice, false);
}

bool AudioSource::IsPlaying() const {
  return !m_Paused && Mixer().IsActive(m_Voice);
}

}  // namespace Ostrel::Framework
