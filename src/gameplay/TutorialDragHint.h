#pragma once
// The finger of a tutorial level: a glowing fingertip with a trail that presses on the player's
// node, drags to the target and lifts, over and over until the player gives that node an order
// (StopLoopOnNodeAttack decides when it repeats). It owns the clip it plays, made from the two
// nodes' places, and runs in real time so it also moves before PLAY.

#include <memory>

#include "platform/objects/Component.h"
#include "platform/objects/ObjectRef.h"
#include "platform/render/AnimationClip.h"

namespace Ostrel::Game {

class Graph;
class Node;
class StopLoopOnNodeAttack;

class TutorialDragHint final : public Framework::Component {
  OSTREL_KEYS(TutorialDragHint, Framework::Component)

 public:
  // Seconds of one round: press, drag, lift, pause.
  static constexpr float LENGTH = 2.4f;

  // Builds the hint under `graph`'s object and returns the component that repeats it.
  static StopLoopOnNodeAttack* Create(Graph& graph, Node* from, Node* to);

  const Framework::AnimationClip& Clip() const { return *m_Clip; }
  // The drag it shows.
  Framework::ObjectRef<Node> From, To;

 private:
  std::unique_ptr<Framework::AnimationClip> m_Clip = std::make_unique<Framework::AnimationClip>();
};

}  // namespace Ostrel::Game
