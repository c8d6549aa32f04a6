#pragma once
// The player's mute switches for music and sound effects: a muted group's volume parameter is set to
// -80 dB, an open one to 0 dB. The switches' truth is the profile (AudioMuteAll, SoundsMuteAll);
// the options save it, the start only applies it. It also lets the graph's own sounds (packet hits,
// captures) reach the audio manager.

#include "core/IContext.h"
#include "core/IInitializable.h"
#include "core/IStarteable.h"
#include "graph/GraphAudio.h"
#include "platform/objects/Object.h"

namespace Ostrel::Game {

class AudioManager;
class AudioSystemSettings;
class User;

class AudioService final : public Framework::Object,
                           public Framework::IInitializable<Framework::IContext>,
                           public Framework::IStarteable,
                           private IGraphAudio {
  OSTREL_KEYS(AudioService, Framework::Object, Framework::IInitializable<Framework::IContext>,
              Framework::IStarteable)

 public:
  static constexpr float MUTED_DB = -80.f;
  ~AudioService();

  void Initialize(Framework::IContext& context) override;
  void DeInitialize() override;
  // Uses this profile and these settings instead of the context's and the store's (tests, tools).
  void Use(User* user, const AudioSystemSettings* settings) {
    m_User = user;
    m_AudioSystemSettings = settings;
  }
  // Applies the stored switches without saving.
  void OnStart() override;

  bool MusicMuted() const;
  bool SFXMuted() const;
  void MuteMusic(bool mute, bool saveUser);
  void MuteSFX(bool mute, bool saveUser);

 private:
  void PlayAction(int audioActionId) override;

  User* m_User = nullptr;
  AudioManager* m_AudioManager = nullptr;
  const AudioSystemSettings* m_AudioSystemSettings = nullptr;
  bool m_GraphAudioInstalled = false;
};

}  // namespace Ostrel::Game
