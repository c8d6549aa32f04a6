#pragma once
// What the audio manager runs: an action that plays one clip or a playlist on pooled audio sources,
// and the provider of those sources.

#include <cstdint>

#include "platform/audio/AudioSource.h"
#include "platform/objects/ObjectRef.h"

namespace Ostrel::Game {

class AudioController;
class AudioClipCache;
class AudioSystemSettings;

class IAudioSourceProvider {
 public:
  virtual ~IAudioSourceProvider() = default;
  // A free audio source; nullptr while the source template is still loading (ask again later).
  virtual Framework::AudioSource* Get() = 0;
  virtual void Return(Framework::AudioSource* source) = 0;
  virtual AudioClipCache& Clips() = 0;
  virtual const AudioSystemSettings* Settings() const = 0;
};

class IAudioAction {
 public:
  virtual ~IAudioAction() = default;
  virtual void Init() = 0;
  // Begins playing; what has to wait (the source template, the clip) finishes in later Updates.
  virtual void Play(AudioController* playOnController, IAudioSourceProvider& audioSourceProvider,
                    int actionId) = 0;
  virtual void Stop() = 0;
  virtual void Update(float time) = 0;
  virtual bool IsPlaying() const = 0;
  virtual void FinishAndReturn() = 0;
  // Changes each time a pooled action is used again, so handles to an earlier use read as gone.
  std::uint32_t Serial() const { return m_Serial; }

 protected:
  void NextSerial() { ++m_Serial; }

 private:
  std::uint32_t m_Serial = 0;
};

// A reference to one use of an action that reads as null once the action has been recycled.
class AudioActionHandle {
 public:
  AudioActionHandle() = default;
  AudioActionHandle(IAudioAction* action)  // NOLINT: reads like the pointer it holds
      : m_Action(action), m_Serial(action ? action->Serial() : 0) {}
  IAudioAction* Get() const { return m_Action && m_Action->Serial() == m_Serial ? m_Action : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  IAudioAction* m_Action = nullptr;
  std::uint32_t m_Serial = 0;
};

}  // namespace Ostrel::Game
