/*
 * Runs tweens on a hand-stepped clock and checks values, callbacks and awaiting tasks at known
 * frames. A test creates tweens through the static factories, calls FrameLoop::Frame with a fixed
 * step so that progress is simple arithmetic, then reads the target, a captured variable or the
 * handle. Tweens, tasks, scene objects and the clock are global, so the fixture resets them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "platform/loop/FrameLoop.h"
#include "platform/loop/Tween.h"
#include "platform/objects/Scene.h"
#include "platform/objects/SceneObject.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/tasks/Wait.h"

using namespace Ostrel::Framework;

namespace {

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override { Time::Reset(); }
  void TearDown() override {
    // Callbacks of tweens still running refer to locals of the test body, which are gone by now,
    // so no frame may run before they are killed.
    Tween::KillAll();
    TaskScheduler::Reset();
    SceneManager::Reset();
    Time::Reset();
  }
};

TEST_F(TweenTest, ExponentialScaleInEndsOnItsFrameAndCompletesItsTask) {
  SceneObject* dialog = SceneObject::Create("Dialog");
  dialog->SetLocalScale({0.5f, 0.5f, 1});
  std::vector<std::string> events;
  // The captures live in the lambda object, not in the coroutine, so scaleIn has to stay in scope
  // until the task is done.
  auto scaleIn = [&]() -> Task<> {
    co_await Tween::Scale(dialog, Vector3{1, 1, 1}, 0.2f)
        .SetEase(Ease::InExpo)
        .OnComplete([&] { events.push_back("callback " + std::to_string(Time::FrameCount())); })
        .AwaitCompletion();
    events.push_back("task " + std::to_string(Time::FrameCount()));
  };
  Task<> task = scaleIn();
  // Ten steps of 0.02 s make up the 0.2 s. After nine the eased value is 2^(10 * (0.9 - 1)) = 0.5,
  // so the scale is about 0.75 and nothing has fired.
  for (int frame = 1; frame <= 9; ++frame) {
    FrameLoop::Frame(0.02f);
    if (frame == 5) {  // halfway: 2^(10 * (0.5 - 1)) = 1/32 of the way
      EXPECT_NEAR(dialog->LocalScale().x, 0.5f + 0.5f / 32, 1e-5);
    }
  }
  EXPECT_TRUE(events.empty());
  EXPECT_LT(dialog->LocalScale().x, 1);
  FrameLoop::Frame(0.02f);
  // Exact comparison: the last step has to land on the end value. The callback runs before the
  // awaiting task goes on, both within frame 10.
  EXPECT_EQ(dialog->LocalScale(), (Vector3{1, 1, 1}));
  EXPECT_EQ(events, (std::vector<std::string>{"callback 10", "task 10"}));
  EXPECT_TRUE(task.IsSucceeded());
  EXPECT_EQ(Tween::ActiveCount(), 0u);
}

TEST_F(TweenTest, RealTimeTweenIgnoresTimeScaleZeroAndSpeedScalesTheStep) {
  float real = 0, scaled = 0, fast = 0;
  Tween::Value(0.f, 1.f, 0.5f, [&](float v) { real = v; }).SetEase(Ease::Linear).SetRealTime();
  Tween::Value(0.f, 1.f, 0.5f, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
  Tween quick = Tween::Value(0.f, 1.f, 0.5f, [&](float v) { fast = v; }).SetRealTime().SetSpeed(2.5f);
  Time::SetTimeScale(0);
  FrameLoop::Frame(0.1f);
  EXPECT_NEAR(real, 0.2f, 1e-6);
  EXPECT_EQ(scaled, 0);
  FrameLoop::Frame(0.1f);
  EXPECT_EQ(fast, 1);  // 2 × 0.1 × 2.5 = 0.5 s
  EXPECT_FALSE(quick.IsActive());
  for (int i = 0; i < 3; ++i) FrameLoop::Frame(0.1f);
  EXPECT_EQ(real, 1);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(Tween::ActiveCount(), 1u);  // the scaled one waits for time to run
}

TEST_F(TweenTest, EasingsAndValueKinds) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  // InOutExpo at 0.25 gives half of 2^(10 * (0.5 - 1)), or 1/64. The cases at 0 and 1 demand the
  // true ends, since the bare formula would give 2^-10, about 0.001, for InExpo at 0.
  const Case cases[] = {{Ease::Linear, 0.25f, 0.25f},
                        {Ease::InExpo, 0.9f, 0.5f},
                        {Ease::OutExpo, 0.1f, 0.5f},
                        {Ease::InOutExpo, 0.5f, 0.5f},
                        {Ease::InOutExpo, 0.25f, 1.f / 64},
                        {Ease::Default, 0.5f, 0.75f},
                        {Ease::InExpo, 0, 0},
                        {Ease::OutExpo, 1, 1}};
  for (const Case& c : cases)
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-6) << int(c.ease) << " " << c.t;

  SceneObject* o = SceneObject::Create("o");
  SceneObject* parent = SceneObject::Create("p");
  parent->SetLocalPosition({10, 0, 0});
  o->SetParent(parent);
  Color colour;
  Tween::Value(Color{0, 0, 0, 0}, Color{1, 0.5f, 0.25f, 1}, 0.1f, [&](Color c) { colour = c; });
  Tween::Move(o, {12, 3, 0}, 0.1f);
  SceneObject* spinner = SceneObject::Create("s");
  Tween::Rotate(spinner, 90, 0.1f).SetEase(Ease::Linear);
  FrameLoop::Frame(0.05f);
  EXPECT_NEAR(spinner->LocalRotation(), 45, 1e-4);
  FrameLoop::Frame(0.05f);
  EXPECT_EQ(colour, (Color{1, 0.5f, 0.25f, 1}));
  EXPECT_EQ(spinner->LocalRotation(), 90);
  // Move works in world space, through the parent.
  EXPECT_NEAR(o->Position().x, 12, 1e-5);
  EXPECT_NEAR(o->LocalPosition().x, 2, 1e-5);
  EXPECT_NEAR(o->LocalPosition().y, 3, 1e-5);
}

TEST_F(TweenTest, KillCompleteAndDestroyedTargets) {
  SceneObject* o = SceneObject::Create("o");
  int callbacks = 0;
  Tween killed = Tween::MoveLocal(o, {4, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++callbacks; });
  bool awaitedKilled = false;
  auto waits = [&](Tween t, bool* flag) -> Task<> {
    co_await t.AwaitCompletion();
    *flag = true;
  };
  Task<> w1 = waits(killed, &awaitedKilled);
  FrameLoop::Frame(0.25f);
  // A quarter of the way to x = 4 has been covered, so x stays 1. Kill resumes the waiting task
  // before it returns, with no frame in between, and skips OnComplete.
  killed.Kill();
  EXPECT_TRUE(awaitedKilled);  // the wait is over, though it never completed
  EXPECT_EQ(callbacks, 0);
  FrameLoop::Frame(0.25f);
  EXPECT_EQ(o->LocalPosition().x, 1);  // stays where it was killed

  Tween finished = Tween::Scale(o, 3, 10).OnComplete([&] { ++callbacks; });
  finished.Complete();
  EXPECT_EQ(o->LocalScale(), (Vector3{3, 3, 3}));
  EXPECT_EQ(callbacks, 1);
  finished.Complete();  // an inactive handle does nothing
  EXPECT_EQ(callbacks, 1);

  SceneObject* doomed = SceneObject::Create("doomed");
  float faded = 0;
  Tween onDoomed = Tween::Rotate(doomed, 30, 1).OnComplete([&] { ++callbacks; });
  Tween linked = Tween::Value(0.f, 1.f, 1, [&](float v) { faded = v; }).SetLink(doomed);
  bool awaitedDoomed = false;
  Task<> w2 = waits(onDoomed, &awaitedDoomed);
  SceneObject::Destroy(doomed);
  // One frame after the destruction both tweens are gone: the linked one never applied a step, and
  // the waiting task resumes though OnComplete does not run.
  FrameLoop::Frame(0.25f);
  EXPECT_FALSE(onDoomed.IsActive());
  EXPECT_FALSE(linked.IsActive());
  EXPECT_EQ(faded, 0);
  EXPECT_TRUE(awaitedDoomed);
  EXPECT_EQ(callbacks, 1);
}

TEST_F(TweenTest, RunningTweensDoNotAllocate) {
  std::vector<SceneObject*> objects;
  float sink = 0;
  for (int i = 0; i < 50; ++i) {
    objects.push_back(SceneObject::Create("o" + std::to_string(i)));
    Tween::Move(objects.back(), {float(i), 1, 0}, 10).OnComplete([&] { ++sink; });
    Tween::Value(0.f, 1.f, 10, [&sink](float v) { sink += v; });
  }
  FrameLoop::Frame(0.02f);  // warm up
  {
    // Copying a non-empty vector of pointers makes one allocation, so a count of 1 here shows that
    // the zero below means something.
    Ostrel::Testing::AllocationCounter probe;  // the counter does see allocations
    std::vector<SceneObject*> copy = objects;
    EXPECT_EQ(probe.Count(), 1);
  }
  Ostrel::Testing::AllocationCounter counter;
  // Twenty frames cover 0.4 s of the 10 s, so no tween ends meanwhile and all 50 pairs stay
  // active.
  for (int i = 0; i < 20; ++i) FrameLoop::Frame(0.02f);
  EXPECT_EQ(counter.Count(), 0);
  EXPECT_EQ(Tween::ActiveCount(), 100u);
}

}  // namespace
