/*
 * Drives an AnimationPlayer and turns the end of a play into something a task can await. Play
 * returns at once when there is no player.
 */
#include "platform/render/AnimationHandler.h"

#include "platform/objects/SceneObject.h"
#include "platform/tasks/Wait.h"

namespace Ostrel::Framework {

AnimationPlayer* AnimationHandler::Player() const {
  if (AnimationPlayer* player = m_Animation.Get()) return player;
  return GetSceneObject().GetComponent<AnimationPlayer>();
}

bool AnimationHandler::IsPlaying() const {
  AnimationPlayer* player = Player();
  return player && player->IsPlaying();
}

void AnimationHandler::Stop() {
  if (AnimationPlayer* player = Player()) player->Stop();
}

Task<> AnimationHandler::Play(AnimationClip* clip) {
  ObjectRef<AnimationPlayer> player = Player();
  if (!player) co_return;
  player->Play(clip ? clip : m_Clip.Get());
  // Read after Play, which raises the count; a different value later means that another play has
  // taken over.
  int play = player->PlayCount();
  // Only locals from here on: this handler may be destroyed while the clip runs.
  co_await Wait::Until(
      [player, play] { return !player || !player->IsPlaying() || player->PlayCount() != play; });
}

}  // namespace Ostrel::Framework
