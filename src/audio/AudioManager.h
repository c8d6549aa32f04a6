#pragma once
// Plays the game's sound actions on pooled audio sources, an application service ticked every frame.
//
// PlayAction(actionId) plays on the main controller ("~AudioControllerMain", kept across scenes).
// An id below 0, a disabled action, an id the settings do not have (logged once per id) and the
// same action asked again within 50 ms play nothing and return nullptr. A request made before the
// source template has loaded waits for it. Actions and sources come from pools, so playing a sound
// once warm allocates nothing. Every frame the running actions are walked from the last to the
// first: a playing one is updated with the frame's scaled time, the others are finished and
// recycled.

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "audio/AudioClipCache.h"
#include "audio/IAudioAction.h"
#include "core/IContext.h"
#include "core/IInitializable.h"
#include "core/IStarteable.h"
#include "core/IUpdateable.h"
#include "platform/assets/AssetLoad.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/math/Math.h"
#include "platform/objects/Object.h"
#include "platform/objects/ObjectRef.h"

namespace Ostrel::Framework {
class SceneObject;
}

namespace Ostrel::Game {

class AudioAction;
class AudioController;
class PlaylistAudioAction;

class AudioManager final : public Framework::Object,
                           public Framework::IInitializable<Framework::IContext>,
                           public Framework::IStarteable,
                           public Framework::IUpdateable,
                           public IAudioSourceProvider {
  OSTREL_KEYS(AudioManager, Framework::Object, Framework::IInitializable<Framework::IContext>,
              Framework::IStarteable, Framework::IUpdateable)

 public:
  static constexpr int INITIAL_SOURCES = 3;
  // A second request for the same action within this many seconds is dropped.
  static constexpr double REPEAT_WINDOW_SECONDS = 0.05;

  AudioManager();
  ~AudioManager() override;
  // The last manager constructed (nullptr once it is gone).
  static AudioManager* Instance() { return s_Instance; }

  void Initialize(Framework::IContext& /*context*/) override {}
  void DeInitialize() override {}
  void OnStart() override;
  void OnUpdate() override;
  // Plays with these settings instead of the store's (tests and tools); before OnStart.
  void UseSettings(const AudioSystemSettings* settings) { m_Settings = settings; }

  IAudioAction* PlayAction(int actionId);
  IAudioAction* PlayAction(AudioController* audioController, int actionId);
  // `playlist` is not used: the controller decides what it stops.
  IAudioAction* PlayPlaylist(AudioController* audioController, int actionId, IAudioAction* playlist);
  AudioController* GetMainController() const { return m_MainController.Get(); }
  void SetMainAudioControllerPosition(int priority, Framework::Vector3 position);
  std::size_t RunningActions() const { return m_Actions.size(); }

  Framework::AudioSource* Get() override;
  void Return(Framework::AudioSource* source) override;
  AudioClipCache& Clips() override { return m_Clips; }
  const AudioSystemSettings* Settings() const override { return m_Settings; }

 private:
  IAudioAction* GetAudioAction(int actionId);
  IAudioAction* PlayActionInternal(AudioController* controller, int actionId, bool repeatWindow);
  void Recycle(IAudioAction* action);
  void FillSourceCache();
  Framework::AudioSource* NewSource();

  // m_AudioSourceCache: the pooled sources under their parent object.
  Framework::ObjectRef<Framework::SceneObject> m_AudioSourceCacheParent;
  std::vector<Framework::ObjectRef<Framework::AudioSource>> m_AudioSourceCache;
  Framework::AssetLoad<Framework::ObjectTemplate> m_SourceTemplate;
  bool m_SourceCacheFilled = false;
  const AudioSystemSettings* m_Settings = nullptr;
  Framework::ObjectRef<AudioController> m_MainController;
  int m_PositionPriority = 0;
  Framework::Vector3 m_Position{};
  std::vector<IAudioAction*> m_Actions;

  AudioClipCache m_Clips;
  std::vector<std::unique_ptr<IAudioAction>> m_OwnedActions;
  std::vector<AudioAction*> m_FreeActions;
  std::vector<PlaylistAudioAction*> m_FreePlaylists;
  std::unordered_map<int, double> m_LastPlayed;
  std::unordered_set<int> m_ReportedUnknown;

  static inline AudioManager* s_Instance = nullptr;
};

}  // namespace Ostrel::Game
