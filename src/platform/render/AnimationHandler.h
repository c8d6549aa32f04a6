#pragma once
// Plays a clip and lets a task wait for its end: `co_await handler->Play();` completes in the task
// step of the frame whose update reached the clip's end, or once the clip is stopped, replayed by
// someone else, or its player is destroyed. A looping clip ends only when stopped.

#include "platform/assets/AssetRef.h"
#include "platform/objects/Component.h"
#include "platform/render/AnimationPlayer.h"
#include "platform/tasks/Task.h"

namespace Ostrel::Framework {

class AnimationHandler : public Component {
  OSTREL_KEYS(AnimationHandler, Component)

 public:
  // The player to drive; when unset, the one on this object.
  ObjectRef<AnimationPlayer> m_Animation;
  AssetRef<AnimationClip> m_Clip;

  // Plays `clip` (or m_Clip, or the player's default clip) from its start.
  Task<> Play(AnimationClip* clip = nullptr);
  bool IsPlaying() const;
  void Stop();

  template <class V>
  void VisitFields(V& v) {
    v("m_Animation", m_Animation);
    v("m_Clip", m_Clip);
  }

 private:
  AnimationPlayer* Player() const;
};

}  // namespace Ostrel::Framework
