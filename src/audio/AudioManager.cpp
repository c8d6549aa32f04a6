/*
 * Turns action ids into running actions and owns the pools behind them. A request passes the
 * checks in PlayActionInternal, gets an idle or new action from GetAudioAction and joins
 * m_Actions, which OnUpdate walks until Recycle puts the action back on its free list. Running
 * actions borrow their sources through Get and hand them back through Return; both share
 * m_AudioSourceCache, which stays empty until FillSourceCache sees the template load finish.
 * OnStart has to run before the first request, since it sets up the settings, the parent of the
 * sources and the main controller.
 */
#include "audio/AudioManager.h"

#include <string>

#include "audio/AudioAction.h"
#include "audio/AudioController.h"
#include "audio/AudioSystemSettings.h"
#include "audio/PlaylistAudioAction.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/loop/Time.h"
#include "platform/objects/Scene.h"
#include "platform/objects/SceneObject.h"
#include "platform/text/Log.h"
#include "settings/SettingsManagerBase.h"

namespace Ostrel::Game {

using Framework::AudioSource;
using Framework::SceneObject;

AudioManager::AudioManager() {
  s_Instance = this;
  m_Actions.reserve(64);
  m_FreeActions.reserve(64);
  m_FreePlaylists.reserve(4);
  m_OwnedActions.reserve(64);
  m_AudioSourceCache.reserve(64);
  m_LastPlayed.reserve(64);
}

AudioManager::~AudioManager() {
  // Actions finish first because they call back into Return and Clips() on this manager; clearing
  // the clips earlier would take entries away from actions that still hold them.
  for (IAudioAction* action : m_Actions) action->FinishAndReturn();
  m_Actions.clear();
  m_SourceTemplate.Release();
  m_Clips.Clear();
  // A manager constructed later has already replaced the pointer, and destroying the older one
  // must not clear it.
  if (s_Instance == this) s_Instance = nullptr;
}

void AudioManager::OnStart() {
  if (!m_Settings) m_Settings = Framework::SettingsManagerBase::Get<AudioSystemSettings>();
  RegisterAudioComponents();
  Framework::AudioClip::RegisterKind();
  if (m_Settings) {
    auto& mixer = Framework::AudioMixer::Instance();
    mixer.ExposeVolume(m_Settings->MusicMixerGroup, m_Settings->MusicVolumeParameter);
    mixer.ExposeVolume(m_Settings->SFXMixerGroup, m_Settings->SFXVolumeParameter);
  }
  // The source pool fills once its template has loaded (in a later frame); requests wait for it.
  SceneObject* parent = SceneObject::Create("AudioSourceCache");
  // Idle sources hang under this object, so keeping it across scenes keeps the pool alive through
  // a scene change.
  Framework::SceneManager::KeepAcrossScenes(parent);
  m_AudioSourceCacheParent = parent;
  if (m_Settings && !m_Settings->AudioSourceTemplate.empty())
    m_SourceTemplate =
        Framework::AssetDatabase::LoadAsync<Framework::ObjectTemplate>(m_Settings->AudioSourceTemplate);

  SceneObject* main = SceneObject::Create("~AudioControllerMain");
  Framework::SceneManager::KeepAcrossScenes(main);
  m_MainController = main->AddComponent<AudioController>();
  // OnUpdate writes m_Position to the controller every frame, so it starts from the object's own
  // position; otherwise the first update would move the object to the default vector.
  m_Position = main->Position();
}

// Runs its body once, from whichever of OnUpdate or Get comes first after the load ends. A failed
// load counts as ended too: it is logged and the pool is filled with bare sources.
void AudioManager::FillSourceCache() {
  if (m_SourceCacheFilled || !m_SourceTemplate.IsDone()) return;
  m_SourceCacheFilled = true;
  if (!m_SourceTemplate.Result())
    Framework::Log::Error("Audio source template did not load: " + m_Settings->AudioSourceTemplate);
  for (int i = 0; i < INITIAL_SOURCES; ++i) {
    if (AudioSource* source = NewSource()) m_AudioSourceCache.push_back(source);
  }
}

AudioSource* AudioManager::NewSource() {
  SceneObject* parent = m_AudioSourceCacheParent.Get();
  if (!parent) return nullptr;
  SceneObject* object = nullptr;
  if (Framework::ObjectTemplate* source = m_SourceTemplate.Result())
    object = source->Instantiate(parent);
  else
    object = SceneObject::Create("AudioSource", parent);  // a bare source keeps sounds coming
  // A template may come without an AudioSource component, so one is added when the lookup finds
  // none.
  auto* audio = object->GetComponent<AudioSource>();
  return audio ? audio : object->AddComponent<AudioSource>();
}

AudioSource* AudioManager::Get() {
  FillSourceCache();
  if (!m_SourceCacheFilled) return nullptr;
  // The pool holds object references, which read null once their object is destroyed; such entries
  // are popped and dropped until a live source turns up.
  while (!m_AudioSourceCache.empty()) {
    AudioSource* source = m_AudioSourceCache.back().Get();
    m_AudioSourceCache.pop_back();
    if (source) return source;
  }
  // An empty pool grows instead of refusing. With the three initial sources all lent out, a fourth
  // is made here, and after it is returned the pool holds four.
  return NewSource();
}

// Moves the source back under the pool's parent, since an action may have put it under a
// controller and it would otherwise be destroyed with that controller. Return a borrowed source
// once only: a second entry would let Get lend it to two actions.
void AudioManager::Return(AudioSource* source) {
  if (!source) return;
  if (SceneObject* parent = m_AudioSourceCacheParent.Get()) source->GetSceneObject().SetParent(parent, false);
  m_AudioSourceCache.push_back(source);
}

// The HasPlaylist flag decides the kind of action, whichever public method was called. New actions
// are owned by m_OwnedActions for the manager's lifetime, while m_Actions and the free lists hold
// plain pointers. That is why an AudioActionHandle can still read the serial of a recycled action.
IAudioAction* AudioManager::GetAudioAction(int actionId) {
  const AudioActionSettings* action = m_Settings ? m_Settings->GetAction(actionId) : nullptr;
  if (actionId >= 0 && action && action->HasPlaylist) {
    if (!m_FreePlaylists.empty()) {
      PlaylistAudioAction* free = m_FreePlaylists.back();
      m_FreePlaylists.pop_back();
      return free;
    }
    auto made = std::make_unique<PlaylistAudioAction>();
    PlaylistAudioAction* raw = made.get();
    m_OwnedActions.push_back(std::move(made));
    return raw;
  }
  if (!m_FreeActions.empty()) {
    AudioAction* free = m_FreeActions.back();
    m_FreeActions.pop_back();
    return free;
  }
  auto made = std::make_unique<AudioAction>();
  AudioAction* raw = made.get();
  m_OwnedActions.push_back(std::move(made));
  return raw;
}

IAudioAction* AudioManager::PlayActionInternal(AudioController* controller, int actionId, bool repeatWindow) {
  if (actionId < 0) return nullptr;
  const AudioActionSettings* settings = m_Settings ? m_Settings->GetAction(actionId) : nullptr;
  if (!settings) {
    // A number the tables do not have: the sound is missing, the match goes on.
    if (m_ReportedUnknown.insert(actionId).second)
      Framework::Log::Error("Audio action " + std::to_string(actionId) + " is not in the audio settings");
    return nullptr;
  }
  if (!settings->Enabled) return nullptr;
  if (repeatWindow) {
    double now = Framework::Time::UnscaledTime();
    // The first request stores its time and plays. A dropped request leaves the stored time alone,
    // so requests at 0, 30 and 60 ms play at 0 and 60. The window is kept per action id across all
    // controllers, in unscaled time, so slow motion does not stretch it.
    auto [last, fresh] = m_LastPlayed.try_emplace(actionId, now);
    if (!fresh) {
      if (now - last->second < REPEAT_WINDOW_SECONDS) return nullptr;
      last->second = now;
    }
  }
  IAudioAction* action = GetAudioAction(actionId);
  // Init must come before Play because it wipes the fields that Play sets. It also changes the
  // serial, so a handle made from the returned pointer belongs to this use only.
  action->Init();
  action->Play(controller ? controller : m_MainController.Get(), *this, actionId);
  m_Actions.push_back(action);
  return action;
}

IAudioAction* AudioManager::PlayAction(int actionId) {
  return PlayActionInternal(nullptr, actionId, true);
}

IAudioAction* AudioManager::PlayAction(AudioController* audioController, int actionId) {
  return PlayActionInternal(audioController, actionId, true);
}

// Skips the repeat window: a caller that stops its old playlist first would be left in silence if
// the new request were then dropped.
IAudioAction* AudioManager::PlayPlaylist(AudioController* audioController, int actionId, IAudioAction*) {
  // Music is asked for once; a quick second request (a screen shown again) restarts it.
  return PlayActionInternal(audioController, actionId, false);
}

void AudioManager::SetMainAudioControllerPosition(int priority, Framework::Vector3 position) {
  if (!m_MainController || priority <= m_PositionPriority) return;
  m_PositionPriority = priority;
  m_Position = position;
}

// The action must already be out of m_Actions. FinishAndReturn runs before the action joins a free
// list, so its sources and clips are given back and old handles read null before it can be reused.
void AudioManager::Recycle(IAudioAction* action) {
  action->FinishAndReturn();
  if (auto* single = dynamic_cast<AudioAction*>(action))
    m_FreeActions.push_back(single);
  else if (auto* playlist = dynamic_cast<PlaylistAudioAction*>(action))
    m_FreePlaylists.push_back(playlist);
}

void AudioManager::OnUpdate() {
  FillSourceCache();
  if (AudioController* main = m_MainController.Get()) main->GetSceneObject().SetPosition(m_Position);
  float time = Framework::Time::DeltaTime();
  // Walking backwards by index keeps the walk valid while the list changes. Erasing index 3 of 5
  // moves only the already visited index 4, and an action added during an Update lands at the end
  // and gets its first update next frame.
  for (std::size_t i = m_Actions.size(); i-- > 0;) {
    IAudioAction* action = m_Actions[i];
    if (action->IsPlaying()) {
      action->Update(time);
    } else {
      m_Actions.erase(m_Actions.begin() + std::ptrdiff_t(i));
      Recycle(action);
    }
  }
}

void AudioActionSettingsId::PlayOnMainController() const {
  if (m_ActionId < 0) return;
  if (AudioManager* manager = AudioManager::Instance()) manager->PlayAction(m_ActionId);
}

}  // namespace Ostrel::Game
