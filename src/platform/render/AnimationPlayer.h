#pragma once
// Plays animation clips on its object: Play starts a clip (the default Clip when none is given) from
// its start and applies it at once; each frame the time moves by the frame time × Speed (scaled time
// unless UnscaledTime) and the clip is applied. A clip that does not loop is applied at its end and
// stops there. Stop keeps the current pose; ResetToStart applies the start and stops.

#include "platform/assets/AssetRef.h"
#include "platform/objects/Component.h"
#include "platform/render/AnimationClip.h"

namespace Ostrel::Framework {

class AnimationPlayer : public Component {
  OSTREL_KEYS(AnimationPlayer, Component)

 public:
  AssetRef<AnimationClip> Clip;
  bool PlayAutomatically = false;
  float Speed = 1;
  bool UnscaledTime = false;

  void Play(AnimationClip* clip = nullptr);
  bool IsPlaying() const { return m_Playing; }
  void Stop() { m_Playing = false; }
  void ResetToStart();
  float Time() const { return m_Time; }
  AnimationClip* CurrentClip() const { return m_Current.Get(); }
  // Goes up with every Play, so a waiter can tell its play from a later one.
  int PlayCount() const { return m_PlayCount; }

  template <class V>
  void VisitFields(V& v) {
    v("Clip", Clip);
    v("PlayAutomatically", PlayAutomatically);
    v("Speed", Speed);
    v("UnscaledTime", UnscaledTime);
  }

 protected:
  void Start() override;
  void Update() override;

 private:
  ObjectRef<AnimationClip> m_Current;
  float m_Time = 0;
  bool m_Playing = false;
  int m_PlayCount = 0;
};

}  // namespace Ostrel::Framework
