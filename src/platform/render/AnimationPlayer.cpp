/*
 * Advances a clip's time and samples it onto the player's object. Play and ResetToStart sample
 * time 0 at once, so the pose does not wait for the next Update.
 */
#include "platform/render/AnimationPlayer.h"

#include <cmath>

#include "platform/loop/Time.h"
#include "platform/objects/SceneObject.h"

namespace Ostrel::Framework {

void AnimationPlayer::Play(AnimationClip* clip) {
  m_Current = clip ? clip : Clip.Get();
  ++m_PlayCount;
  m_Time = 0;
  m_Playing = m_Current.Get() != nullptr;
  if (m_Playing) m_Current->Sample(GetSceneObject(), 0);
}

void AnimationPlayer::ResetToStart() {
  if (!m_Current) m_Current = Clip.Get();
  m_Playing = false;
  m_Time = 0;
  if (m_Current) m_Current->Sample(GetSceneObject(), 0);
}

void AnimationPlayer::Start() {
  // A play begun before Start is not restarted.
  if (PlayAutomatically && !m_Playing) Play();
}

void AnimationPlayer::Update() {
  AnimationClip* clip = m_Current.Get();
  if (!m_Playing || !clip) {
    m_Playing = false;
    return;
  }
  m_Time += (UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()) * Speed;
  if (m_Time >= clip->Length) {
    if (clip->Loop && clip->Length > 0) {
      // Keeps the overshoot, so loops do not drift: with Length 2, a time of 2.3 goes on at 0.3.
      m_Time = std::fmod(m_Time, clip->Length);
    } else {
      m_Time = clip->Length;
      m_Playing = false;
    }
  }
  clip->Sample(GetSceneObject(), m_Time);
}

}  // namespace Ostrel::Framework
