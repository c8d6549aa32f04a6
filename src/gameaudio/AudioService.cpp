/*
 * Turns the profile's two mute flags into mixer volumes and passes sounds from the graph on to the
 * audio manager. Initialize finds the profile, manager and settings and installs the service as
 * the graph's audio; OnStart relies on those pointers. DeInitialize takes the service out again.
 */
#include "gameaudio/AudioService.h"

#include "audio/AudioManager.h"
#include "audio/AudioSystemSettings.h"
#include "game/SettingsManager.h"
#include "platform/audio/AudioMixer.h"
#include "profile/User.h"

namespace Ostrel::Game {

namespace {
void SetVolume(const std::string& group, const std::string& parameter, bool mute) {
  auto& mixer = Framework::AudioMixer::Instance();
  mixer.ExposeVolume(group, parameter);
  mixer.SetFloat(parameter, mute ? AudioService::MUTED_DB : 0.f);
}
}  // namespace

AudioService::~AudioService() {
  // Keeps GraphAudio from pointing at a destroyed service; after an earlier DeInitialize the flag
  // turns this into a no-op.
  DeInitialize();
}

void AudioService::Initialize(Framework::IContext& context) {
  m_User = context.Locator()->Get<User>();
  m_AudioManager = context.Locator()->Get<AudioManager>();
  m_AudioSystemSettings = SettingsManager::AudioSettings();
  GraphAudio::Set(this);
  m_GraphAudioInstalled = true;
}

void AudioService::DeInitialize() {
  if (!m_GraphAudioInstalled) return;
  m_GraphAudioInstalled = false;
  IGraphAudio* previous = GraphAudio::Set(nullptr);
  // Set hands back what was installed before. If another object had taken the place since
  // Initialize, it is put back.
  if (previous != this) GraphAudio::Set(previous);
}

void AudioService::OnStart() {
  MuteMusic(MusicMuted(), false);
  MuteSFX(SFXMuted(), false);
}

bool AudioService::MusicMuted() const {
  // Without a profile or its common data the answer is false, so the start leaves the group open.
  return m_User && m_User->Data.CommonData && m_User->Data.CommonData->AudioMuteAll;
}

bool AudioService::SFXMuted() const {
  return m_User && m_User->Data.CommonData && m_User->Data.CommonData->SoundsMuteAll;
}

void AudioService::MuteMusic(bool mute, bool saveUser) {
  if (m_AudioSystemSettings)
    SetVolume(m_AudioSystemSettings->MusicMixerGroup, m_AudioSystemSettings->MusicVolumeParameter, mute);
  // The mixer has already changed by now, so a missing profile costs only the saving.
  if (saveUser && m_User && m_User->Data.CommonData) {
    m_User->Data.CommonData->AudioMuteAll = mute;
    m_User->Save();
  }
}

void AudioService::MuteSFX(bool mute, bool saveUser) {
  if (m_AudioSystemSettings)
    SetVolume(m_AudioSystemSettings->SFXMixerGroup, m_AudioSystemSettings->SFXVolumeParameter, mute);
  if (saveUser && m_User && m_User->Data.CommonData) {
    m_User->Data.CommonData->SoundsMuteAll = mute;
    m_User->Save();
  }
}

void AudioService::PlayAction(int audioActionId) {
  // Falls back to the shared instance when the context had no manager; with neither, the sound is
  // dropped.
  if (AudioManager* manager = m_AudioManager ? m_AudioManager : AudioManager::Instance())
    manager->PlayAction(audioActionId);
}

}  // namespace Ostrel::Game
