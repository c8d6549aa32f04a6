#pragma once
// The scene components of the audio system: a controller that actions play on, the parent that
// offers the main controller's position, a playlist player and a sound player for controls.

#include "audio/AudioSettingsIds.h"
#include "audio/IAudioAction.h"
#include "platform/math/Math.h"
#include "platform/objects/Component.h"

namespace Ostrel::Game {

class AudioController final : public Framework::Component {
  OSTREL_KEYS(AudioController, Framework::Component)

 public:
  IAudioAction* PlaySong(int actionId);
  // Stops the playlist this controller runs, if any, and starts the new one.
  IAudioAction* PlayPlaylist(int actionId);
  IAudioAction* Playlist() const { return m_Playlist.Get(); }

 private:
  AudioActionHandle m_Playlist;
};

class MainAudioControllerParent final : public Framework::Component {
  OSTREL_KEYS(MainAudioControllerParent, Framework::Component)

 public:
  int m_Priority = 0;

  template <class V>
  void VisitFields(V& v) {
    v("m_Priority", m_Priority);
  }

 protected:
  void Update() override;
};

class PlaylistPlayer final : public Framework::Component {
  OSTREL_KEYS(PlaylistPlayer, Framework::Component)

 public:
  Framework::ObjectRef<AudioController> m_ParentController;
  AudioActionSettingsId m_Action;
  bool m_PlayOnStart = true;
  bool m_StopOnDestroy = true;

  void Play();
  IAudioAction* Action() const { return m_AudioAction.Get(); }

  template <class V>
  void VisitFields(V& v) {
    v("m_Action", m_Action);
    v("m_PlayOnStart", m_PlayOnStart);
    v("m_StopOnDestroy", m_StopOnDestroy);
  }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  AudioActionHandle m_AudioAction;
};

enum class PlayOnAction { CustomEvent = 0, ClickDown = 1, ClickUp = 2 };

// On a control: plays its action when the control is pressed (ClickDown) or clicked (ClickUp), or
// whenever Play is called (CustomEvent).
class SoundPlayer final : public Framework::Component {
  OSTREL_KEYS(SoundPlayer, Framework::Component)

 public:
  Framework::ObjectRef<AudioController> m_ParentController;
  AudioActionSettingsId m_Action;
  PlayOnAction m_PlayOnEvent = PlayOnAction::ClickDown;

  void Play();

  template <class V>
  void VisitFields(V& v) {
    v("m_Action", m_Action);
    int event = int(m_PlayOnEvent);
    v("m_PlayOnEvent", event);
    m_PlayOnEvent = PlayOnAction(event);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// The engine's and the game's audio components known to templates by name.
void RegisterAudioComponents();

}  // namespace Ostrel::Game
