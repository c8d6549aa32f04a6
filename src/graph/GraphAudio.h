#pragma once
// The one sound the graph plays itself (a packet reaching a node of another side), through a small
// interface so the simulation builds and runs without the audio system. Nothing plays until an
// audio implementation is installed.

namespace Ostrel::Game {

class IGraphAudio {
 public:
  virtual void PlayAction(int audioActionId) = 0;

 protected:
  ~IGraphAudio() = default;
};

class GraphAudio {
 public:
  // nullptr: no sound. Returns the previous implementation.
  static IGraphAudio* Set(IGraphAudio* audio) {
    IGraphAudio* previous = s_Audio;
    s_Audio = audio;
    return previous;
  }
  // Audio action ids below 0 mean "none".
  static void PlayAction(int audioActionId) {
    if (s_Audio && audioActionId >= 0) s_Audio->PlayAction(audioActionId);
  }

 private:
  static inline IGraphAudio* s_Audio = nullptr;
};

}  // namespace Ostrel::Game
