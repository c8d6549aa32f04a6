#pragma once
// An action that plays one clip from StartPos to EndPos (fractions of the clip's length), once or
// looping. It counts down a duration of the end time plus one second, also while it loops, and is
// recycled by the manager once that has run down or it was stopped.

#include "audio/AudioClipCache.h"
#include "audio/AudioSystemSettings.h"
#include "audio/IAudioAction.h"

namespace Ostrel::Game {

class AudioAction final : public IAudioAction {
 public:
  void Init() override;
  void Play(AudioController* playOnController, IAudioSourceProvider& audioSourceProvider,
            int actionId) override;
  void Stop() override;
  void Update(float time) override;
  bool IsPlaying() const override { return !m_Stop && m_Duration >= 0; }
  void FinishAndReturn() override;

  float Duration() const { return m_Duration; }
  float ClipStartTime() const { return m_ClipStartTime; }
  float ClipEndTime() const { return m_ClipEndTime; }
  Framework::AudioSource* Source() const { return m_AudioSource.Get(); }

 private:
  // Waiting for a source, then for the clip, then playing.
  enum class Step { None, Source, Clip, Playing };
  void Advance();
  void ReleaseClip();

  Framework::ObjectRef<Framework::AudioSource> m_AudioSource;
  const AudioActionSettings* m_Settings = nullptr;
  float m_Duration = 0;
  bool m_EndlessLoop = false;
  bool m_Stop = false;
  float m_ClipStartTime = 0, m_ClipEndTime = 0;
  bool m_Paused = false;
  IAudioSourceProvider* m_AudioSourceProvider = nullptr;

  Step m_Step = Step::None;
  AudioController* m_Controller = nullptr;
  int m_ActionId = -1;
  const AudioClipSettings* m_ClipSettings = nullptr;
  AudioClipCache::Entry* m_Clip = nullptr;
};

}  // namespace Ostrel::Game
