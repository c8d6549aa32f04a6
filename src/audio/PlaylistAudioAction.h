#pragma once
// An action that plays a playlist without gaps: two sources take turns, each song scheduled on the
// audio clock exactly where the previous one's span ends, the next one prepared 10 seconds ahead.
// Songs are drawn from the playlist with a random source of the action's own.

#include <cstdint>

#include "audio/AudioClipCache.h"
#include "audio/AudioSystemSettings.h"
#include "audio/IAudioAction.h"

namespace Ostrel::Game {

class PlaylistAudioAction final : public IAudioAction {
 public:
  // How far ahead of the current song's end the next one is prepared.
  static constexpr double PREPARE_AHEAD_SECONDS = 10.0;

  void Init() override;
  void Play(AudioController* playOnController, IAudioSourceProvider& audioSourceProvider,
            int actionId) override;
  void Stop() override;
  void Update(float time) override;
  bool IsPlaying() const override { return !m_Stop; }
  void FinishAndReturn() override;

  double CurrentClipEndTime() const { return m_CurrentClipEndTime; }
  Framework::AudioSource* Source1() const { return m_AudioSource1.Get(); }
  Framework::AudioSource* Source2() const { return m_AudioSource2.Get(); }

 private:
  enum class Step { None, Sources, Setup, Running };
  void Advance();
  void SetupAudioSource(bool first);
  void FinishSetup();
  void NextSong();
  std::uint32_t NextRandom();

  AudioClipSettingsId m_AudioClip1, m_AudioClip2;
  Framework::ObjectRef<Framework::AudioSource> m_AudioSource1, m_AudioSource2;
  const AudioActionSettings* m_Settings = nullptr;
  bool m_Stop = false;
  bool m_Paused = false;
  const PlaylistSettings* m_PlaylistSettings = nullptr;
  IAudioSourceProvider* m_AudioSourceProvider = nullptr;
  double m_CurrentClipEndTime = -1;
  bool m_FirstAudioSource = false;
  bool m_PreparingNewSong = false;

  Step m_Step = Step::None;
  AudioController* m_Controller = nullptr;
  AudioClipCache::Entry* m_Clip1 = nullptr;  // the loaded clips of the two sources
  AudioClipCache::Entry* m_Clip2 = nullptr;
  bool m_SetupFirst = true;  // the source being prepared
  int m_SetupClipId = -1;
  const AudioClipSettings* m_SetupClipSettings = nullptr;
  AudioClipCache::Entry* m_SetupClip = nullptr;
  std::uint64_t m_RandomState = 0;
};

}  // namespace Ostrel::Game
