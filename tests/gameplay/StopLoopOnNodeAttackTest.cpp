/*
 * Checks that a hint animation is replayed for as long as a node has no attack order, stops when
 * one is given and returns when it is cleared. The test runs frames of 0.05 s and compares the
 * player's play count between these phases.
 */
#include <gtest/gtest.h>

#include "../graph/GraphFixture.h"
#include "gameplay/StopLoopOnNodeAttack.h"
#include "platform/loop/FrameLoop.h"
#include "platform/tasks/TaskScheduler.h"

namespace Ostrel::Game {
namespace {

class StopLoopOnNodeAttackTest : public GraphTest {
 protected:
  // The scheduler is static, so waiting tasks are dropped here, before the base destructor resets
  // the scene.
  ~StopLoopOnNodeAttackTest() override { Framework::TaskScheduler::Reset(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Framework::FrameLoop::Frame(0.05f);
  }
};

TEST_F(StopLoopOnNodeAttackTest, TheHintRepeatsUntilTheNodeHasAnOrder) {
  NodeSimple* a = AddNode({0, 0}, "P");
  NodeSimple* x = AddNode({2, 0}, "X");
  G->AddEdge(a, x);
  G->Init(false);
  Framework::AnimationClip clip;
  clip.Length = 0.2f;
  clip.Loop = true;  // authored looping; the hint plays it once per round

  Framework::SceneObject* hint = Framework::SceneObject::Create("Hint");
  // Kept inactive until the fields below are set, so the component first becomes active with its
  // node, player and clip in place.
  hint->SetActive(false);
  auto* player = hint->AddComponent<Framework::AnimationPlayer>();
  auto* handler = hint->AddComponent<Framework::AnimationHandler>();
  handler->m_Animation = player;
  auto* stop = hint->AddComponent<StopLoopOnNodeAttack>();
  stop->ReactToNode = a;
  stop->AnimationHandler = handler;
  stop->Animation = player;
  stop->Clip = &clip;
  hint->SetActive(true);
  EXPECT_FALSE(clip.Loop);
  EXPECT_TRUE(stop->Looping());

  Frames(20);  // a second: several plays of a 0.2 s clip
  int plays = player->PlayCount();
  EXPECT_GE(plays, 3);

  a->SetAttackDirection(x, false);
  EXPECT_FALSE(stop->Looping());
  // 0.3 s, longer than the 0.2 s clip, so a play already started can finish before the count is
  // taken.
  Frames(6);  // the play under way ends
  int afterOrder = player->PlayCount();
  Frames(20);
  EXPECT_EQ(player->PlayCount(), afterOrder) << "no new play while the node has an order";
  EXPECT_LE(afterOrder, plays + 1);

  a->SetAttackDirection(nullptr, false);
  Frames(20);
  EXPECT_GT(player->PlayCount(), afterOrder) << "the hint comes back when the order is cleared";
}

}  // namespace
}  // namespace Ostrel::Game
