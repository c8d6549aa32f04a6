/*
 * Drives a PlayerController with scripted touches and checks which node a press grabs, how a drag
 * extends or shortens the planned path, and which orders stand after the release. Each touch is
 * scheduled for the coming frame and then that frame is run, so input reaches the controller
 * through the frame loop. During a drag the tests read plans with AttackPlanNode; after the
 * release they read orders with AttackNode. Nodes and edges are added before Start, which
 * initialises the graph and hands it to the controller.
 */
#include <gtest/gtest.h>

#include "../graph/DeliverCapture.h"
#include "../graph/GraphFixture.h"
#include "gameplay/PlayerController.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/input/Input.h"
#include "platform/loop/Application.h"
#include "platform/loop/FrameLoop.h"
#include "platform/loop/Time.h"
#include "platform/render/OrthographicCamera.h"

namespace Ostrel::Game {
namespace {

using Framework::Vector2;

// A player's finger on a portrait screen over a camera that shows ten units of the board's height.
class PlayerControllerTest : public GraphTest {
 protected:
  PlayerControllerTest() {
    Framework::Application::SetScreenSize({1080, 1920});
    Camera = Framework::SceneObject::Create("Camera")->AddComponent<Framework::OrthographicCamera>();
    Camera->OrthographicSize = 5;
    Camera->Aspect = 1080.f / 1920.f;
    Camera->GetSceneObject().SetLocalPosition({0, 0, -10});
    Controller = Framework::SceneObject::Create("PlayerController")->AddComponent<PlayerController>();
    Controller->SetCamera(Camera);
  }
  // Input state is static and would carry over into the next test. This body runs before the base
  // destructor resets the scene.
  ~PlayerControllerTest() override { Framework::Input::Reset(); }

  // A node that generates no energy, so passing frames add nothing to its strength during a drag.
  NodeSimple* Quiet(Vector2 position, const char* owner) {
    NodeSimple* node = AddNode(position, owner);
    node->SetEnergyPerSecond(0);
    return node;
  }
  void Start() {
    G->Init(false);
    Controller->Init(G);
  }
  // Inverse of the camera's view: 5.625 units across 1080 pixels and 10 units up 1920, with the
  // world origin at the screen centre. World (2, 0) becomes about (924, 960).
  static Vector2 ToScreen(Vector2 world) {
    return {(world.x / (2 * 5 * 1080.f / 1920.f) + 0.5f) * 1080, (world.y / 10 + 0.5f) * 1920};
  }
  void Step(float dt = 0.05f) { Framework::FrameLoop::Frame(dt); }
  void Down(Vector2 world) {
    // The count plus one names the frame that Step is about to run.
    Finger.TouchDown(Framework::Time::FrameCount() + 1, ToScreen(world));
    Step();
  }
  void Move(Vector2 world) {
    Finger.TouchMove(Framework::Time::FrameCount() + 1, ToScreen(world));
    Step();
  }
  // Runs two frames, so a release adds 0.1 s to the clock; the double-press test counts on this.
  void Up(Vector2 world) {
    Finger.TouchUp(Framework::Time::FrameCount() + 1, ToScreen(world));
    Step();
    Step();
  }

  Framework::ScriptedInput Finger;
  Framework::OrthographicCamera* Camera = nullptr;
  PlayerController* Controller = nullptr;
};

TEST_F(PlayerControllerTest, APressGrabsTheNearestPlayerNodeWithinReach) {
  NodeSimple* a = Quiet({-2, 0}, "P");
  NodeSimple* x = Quiet({2, 3}, "X");
  G->AddEdge(a, x);
  Start();
  // The first press is 2.5 units from node a and the second 2.6, so the reach ends between them.
  // The third lands right on an enemy node, which cannot be grabbed.
  struct Case {
    Vector2 at;
    Node* grabbed;
  } cases[] = {{{0.5f, 0}, a}, {{0.6f, 0}, nullptr}, {{2, 3}, nullptr}};
  for (const Case& c : cases) {
    Down(c.at);
    EXPECT_EQ(Controller->StartNode(), c.grabbed) << c.at.x << "," << c.at.y;
    Move({0, 3});  // dragging from an enemy node does nothing either
    EXPECT_EQ(x->AttackPlanNode(), nullptr);
    Up({0, 3});
  }
}

TEST_F(PlayerControllerTest, TheFirstStepWaitsForTheDeadZoneThenPlansAndPushes) {
  NodeSimple* a = Quiet({0, 0}, "P");
  NodeSimple* b = Quiet({2, 0}, "P");
  NodeSimple* c = Quiet({2, 2}, "X");
  G->AddEdge(a, b);
  G->AddEdge(b, c);
  Start();
  Down({0, 0});
  Move({0.15f, 0});
  EXPECT_EQ(a->AttackPlanNode(), nullptr) << "inside the dead zone";
  Move({1, 0});  // progress 0.5: planned, not yet on the path
  EXPECT_EQ(a->AttackPlanNode(), b);
  EXPECT_EQ(Controller->StartNode(), a);
  Move({1.2f, 0});  // progress 0.6: the path moves on to B
  EXPECT_EQ(Controller->StartNode(), b);
  Move({2, 1});  // from B towards the enemy, progress 0.5: planned only
  EXPECT_EQ(b->AttackPlanNode(), c);
  Move({2, 1.05f});
  EXPECT_EQ(Controller->StartNode(), b);
  Move({2, 5});  // far past the enemy: the path ends at B
  EXPECT_EQ(Controller->StartNode(), b);
  Up({2, 5});
  // The release turns each planned step into an order, including the one from B to the enemy,
  // although the enemy never became the path's end.
  EXPECT_EQ(a->AttackNode(), b);
  EXPECT_EQ(b->AttackNode(), c);
  EXPECT_TRUE(Controller->PathPlan().empty());
}

TEST_F(PlayerControllerTest, DraggingBackWithdrawsTheLastSteps) {
  NodeSimple* a = Quiet({-2, 0}, "P");
  NodeSimple* b = Quiet({0, 0}, "P");
  NodeSimple* c = Quiet({2, 0}, "P");
  NodeSimple* d = Quiet({2, 2}, "None");
  G->AddEdge(a, b);
  G->AddEdge(b, c);
  G->AddEdge(c, d);
  Start();
  Down({-2, 0});
  // 1.5 of the 2 units from A to B, progress 0.75, so the path moves on to B; the next move does
  // the same from B to C.
  Move({-0.5f, 0});
  Move({1.5f, 0});
  Move({2, 1.5f});
  ASSERT_EQ(Controller->StartNode(), c);
  EXPECT_EQ(c->AttackPlanNode(), d);
  // Only 0.3 of the way from B to C, so the step to C is withdrawn together with C's plan towards
  // D. The step from A to B stays and becomes an order on release.
  Move({0.6f, 0});  // back towards B
  EXPECT_EQ(Controller->StartNode(), b);
  EXPECT_EQ(c->AttackPlanNode(), nullptr);
  EXPECT_EQ(b->AttackPlanNode(), nullptr);
  Up({0.6f, 0});
  EXPECT_EQ(a->AttackNode(), b);
  EXPECT_EQ(b->AttackNode(), nullptr);
  EXPECT_EQ(c->AttackNode(), nullptr);
}

TEST_F(PlayerControllerTest, TwoQuickPressesCancelTheOrder) {
  NodeSimple* a = Quiet({0, 0}, "P");
  NodeSimple* x = Quiet({2, 0}, "X");
  G->AddEdge(a, x);
  Start();
  for (float gap : {0.5f, 0.1f}) {
    // Set again in each round, directly on the node, so that there is an order to cancel.
    a->SetAttackDirection(x, false);
    Down({0, 0});
    Up({0, 0});  // two frames of 0.05 s
    Step(gap);
    Down({0, 0});
    Up({0, 0});
    if (gap > 0.3f)
      EXPECT_EQ(a->AttackNode(), x) << "presses 0.6 s apart";
    else
      EXPECT_EQ(a->AttackNode(), nullptr) << "presses 0.2 s apart";
    // Lets a second pass, so the last press of this round cannot pair with the first of the next.
    Step(1);
  }
}

TEST_F(PlayerControllerTest, ACaptureInThePathDropsItAndWhatFollows) {
  NodeSimple* a = Quiet({-2, 0}, "P");
  NodeSimple* b = Quiet({0, 0}, "P");
  NodeSimple* c = Quiet({2, 0}, "P");
  NodeSimple* x = Quiet({0, 2}, "X");
  G->AddEdge(a, b);
  G->AddEdge(b, c);
  G->AddEdge(x, b);
  Start();
  Down({-2, 0});
  Move({-0.5f, 0});
  Move({1.5f, 0});
  ASSERT_EQ(Controller->PathPlan().size(), 3u);
  DeliverCapture(x, b);  // X takes B
  // Losing B also drops C, which was reached through it; only A is left of the three.
  EXPECT_EQ(Controller->PathPlan().size(), 1u);
  EXPECT_EQ(Controller->StartNode(), a);
  Up({1.5f, 0});
  EXPECT_EQ(c->AttackNode(), nullptr);
}

TEST_F(PlayerControllerTest, AReleaseWithoutAPathChangesNothing) {
  NodeSimple* a = Quiet({0, 0}, "P");
  NodeSimple* x = Quiet({2, 0}, "X");
  G->AddEdge(a, x);
  Start();
  a->SetAttackDirection(x, false);
  // About 5.7 units from node a, beyond the reach, so nothing is grabbed and the release must
  // leave the existing order alone.
  Down({4, -4});
  Up({4, -4});
  EXPECT_EQ(a->AttackNode(), x);
}

}  // namespace
}  // namespace Ostrel::Game
