/*
 * Runs one sound through a small state machine: get a source, wait for the clip, set the source
 * up, play. Play makes the first attempt and each Update tries again while something is still
 * loading, so a sound may start some frames after it was asked for. Stop only marks the action and
 * silences it. FinishAndReturn hands the source and the clip back, and Init clears the fields for
 * the next use.
 */
#include "audio/AudioAction.h"

#include <algorithm>

#include "audio/AudioController.h"
#include "platform/objects/SceneObject.h"

namespace Ostrel::Game {

void AudioAction::Init() {
  // A new serial marks a new use of this recycled object; FinishAndReturn takes another when the
  // use ends.
  NextSerial();
  m_AudioSource = nullptr;
  m_Settings = nullptr;
  m_Duration = 0;
  m_EndlessLoop = m_Stop = m_Paused = false;
  m_ClipStartTime = m_ClipEndTime = 0;
  m_AudioSourceProvider = nullptr;
  m_Step = Step::None;
  m_Controller = nullptr;
  m_ActionId = -1;
  m_ClipSettings = nullptr;
  m_Clip = nullptr;
}

void AudioAction::Play(AudioController* playOnController, IAudioSourceProvider& audioSourceProvider,
                       int actionId) {
  m_AudioSourceProvider = &audioSourceProvider;
  m_Controller = playOnController;
  m_ActionId = actionId;
  m_Step = Step::Source;
  Advance();
}

void AudioAction::Advance() {
  if (m_Step == Step::Source) {
    Framework::AudioSource* source = m_AudioSourceProvider->Get();
    if (!source) return;  // the source template is still loading
    m_AudioSource = source;
    // Stopped while it waited. The source is already stored, so FinishAndReturn can give it back.
    if (m_Stop) {
      m_Step = Step::None;
      return;
    }
    const AudioSystemSettings* settings = m_AudioSourceProvider->Settings();
    m_Settings = settings ? settings->GetAction(m_ActionId) : nullptr;
    m_ClipSettings = m_Settings && settings ? settings->GetAudioCLip(m_Settings->AudioClip.GetId()) : nullptr;
    // An unknown action or clip ends as a stopped action, so IsPlaying turns false.
    if (!m_ClipSettings) {
      m_Stop = true;
      m_Step = Step::None;
      return;
    }
    m_Clip = m_AudioSourceProvider->Clips().Acquire(m_ClipSettings->AudioClipSource);
    m_Step = Step::Clip;
  }
  // A clip that is already loaded passes straight through, so Play can start the sound within its
  // own call.
  if (m_Step != Step::Clip || !m_Clip->IsDone()) return;
  Framework::AudioClip* clip = m_Clip->Clip();
  Framework::AudioSource* source = m_AudioSource.Get();
  if (m_Stop || !clip || !source) {
    m_Stop = true;
    ReleaseClip();
    m_Step = Step::None;
    return;
  }
  if (m_Controller) source->GetSceneObject().SetParent(&m_Controller->GetSceneObject(), false);
  source->SetClip(clip);
  auto length = float(clip->Length());
  // For a 10 second clip with StartPos 0.2 and EndPos 0.5, playback runs from 2 to 5 and the
  // countdown starts at 6.
  m_ClipEndTime = length * m_ClipSettings->EndPos;
  m_Duration = m_ClipEndTime + 1;
  m_EndlessLoop = m_Settings->Loop;
  source->SetLoop(m_EndlessLoop);
  m_ClipStartTime = length * m_ClipSettings->StartPos;
  source->SetTime(m_ClipStartTime);
  source->SetOutputGroup(m_Settings->MixerGroup);
  source->SetVolume(std::clamp(m_ClipSettings->Volume, 0.f, 1.f) *
                    std::clamp(m_Settings->MasterVolume, 0.f, 1.f));
  source->Play();
  m_Step = Step::Playing;
}

void AudioAction::Update(float time) {
  // The countdown does not run while loading: the duration stays 0, which IsPlaying still counts
  // as playing.
  if (m_Step == Step::Source || m_Step == Step::Clip) {
    Advance();
    return;
  }
  if (m_Stop) return;
  m_Duration -= time;
  Framework::AudioSource* source = m_AudioSource.Get();
  if (!source || source->Time() <= m_ClipEndTime) return;
  if (m_EndlessLoop)
    source->SetTime(m_ClipStartTime);
  else
    source->Stop();
}

void AudioAction::Stop() {
  // Does nothing once the action is stopped or its countdown has passed zero.
  if (m_Stop || m_Duration < 0) return;
  m_Stop = true;
  m_Duration = -1;
  if (Framework::AudioSource* source = m_AudioSource.Get()) source->Stop();
}

// Clears the pointer after the release, so a second call cannot lower the user count twice.
void AudioAction::ReleaseClip() {
  if (m_Clip && m_AudioSourceProvider) m_AudioSourceProvider->Clips().Release(m_Clip);
  m_Clip = nullptr;
}

void AudioAction::FinishAndReturn() {
  m_Stop = true;
  if (Framework::AudioSource* source = m_AudioSource.Get()) {
    source->Stop();
    // The source goes back without its clip and output group, so the next action does not inherit
    // them.
    source->SetClip(nullptr);
    source->SetOutputGroup({});
    m_AudioSourceProvider->Return(source);
  }
  m_AudioSource = nullptr;
  ReleaseClip();
  m_Settings = nullptr;
  m_Step = Step::None;
  NextSerial();
}

}  // namespace Ostrel::Game
