#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "effects/MathHelper.h"
#include "effects/TimeAnimatorEngine.h"
#include "effects/TimeControler.h"
#include "effects/TimelineRandom.h"
#include "platform/FrameLoop.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

using namespace Ostrel::Framework;

namespace {

std::vector<float> Advance(TimeControler& timeline, float dt, int frames) {
  std::vector<float> values;
  for (int i = 0; i < frames; ++i) values.push_back(timeline.Update(dt));
  return values;
}

TEST(TimeControlerTest, DefaultsLoopForeverRestartingTheNextFrame) {
  TimeControler timeline;
  auto v = Advance(timeline, 0.25f, 7);
  EXPECT_NEAR(v[1], std::sin(0.785395f), 1e-6f);         // after 0.5 s
  EXPECT_NEAR(v[3], std::sin(1.57079f), 1e-6f);          // the pass reaches its end at 1 s ...
  EXPECT_NEAR(v[4], std::sin(1.57079f), 1e-6f);          // ... and is seen past it one frame
  EXPECT_NEAR(v[5], std::sin(1.57079f * 0.25f), 1e-6f);  // then restarts from 0 without a pause
  EXPECT_FALSE(timeline.IsCompleted());
}

TEST(TimeControlerTest, SingleLoopWithFirstDelayCompletesOnceAndHoldsTheEnd) {
  TimeControler timeline;
  timeline.Loops = 1;
  timeline.FirstDelay = 0.5f;
  timeline.EaseFunction = EaseFunctions::Linear;
  int completions = 0;
  std::vector<ActionTypes> steps;
  timeline.TIMING_COMPETED = [&] { ++completions; };
  timeline.SetAction([&](ActionTypes type) { steps.push_back(type); });
  timeline.Play();

  auto v = Advance(timeline, 0.25f, 6);
  EXPECT_EQ(v, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1, 1}));
  EXPECT_EQ(completions, 0);
  timeline.Update(0.25f);  // the frame that finds the pass past its end
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(timeline.IsCompleted());
  EXPECT_EQ(Advance(timeline, 0.25f, 3), (std::vector<float>{1, 1, 1}));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(steps, (std::vector<ActionTypes>{ActionTypes::FirstTimeDelayStart, ActionTypes::ProgressStart,
                                             ActionTypes::ProcessEnd, ActionTypes::ProgressCompleted}));
}

TEST(TimeControlerTest, ZeroLoopsAndZeroDuration) {
  TimeControler none;
  none.Loops = 0;
  none.Play();
  none.Update(0.01f);
  EXPECT_TRUE(none.IsCompleted());

  TimeControler instant;
  instant.Duration = 0;
  instant.Loops = 1;
  instant.EaseFunction = EaseFunctions::Linear;
  instant.Play();
  EXPECT_EQ(instant.Update(0.01f), 1);
  EXPECT_EQ(instant.Duration, TimeControler::MINIMAL_DURATION);
}

TEST(TimeControlerTest, SequenceRepeatsWaitTheirPauseWithoutTheFirstDelay) {
  TimeControler timeline;
  timeline.Loops = 1;
  timeline.FirstDelay = 1;
  timeline.SequenceLoops = 1;
  timeline.SequenceLoopDelay = 0.5f;
  timeline.EaseFunction = EaseFunctions::Linear;
  int completions = 0;
  timeline.TIMING_COMPETED = [&] { ++completions; };
  timeline.Play();
  // 1 s delay, pass (0.5 .. 1.0 past end), then 0.5 s pause, then the second pass at once.
  auto v = Advance(timeline, 0.5f, 10);
  EXPECT_EQ(v, (std::vector<float>{0, 0.5f, 1, 1, 1, 0, 0.5f, 1, 1, 1}));
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(timeline.IsCompleted());
}

TEST(TimeControlerTest, AnEndlessLoopSurvivesManyPasses) {
  TimeControler timeline;
  timeline.Duration = 0.0001f;
  timeline.Play();
  for (int i = 0; i < 100000; ++i) timeline.Update(0.001f);
  EXPECT_FALSE(timeline.IsCompleted());
  EXPECT_TRUE(timeline.IsLoopingProgressing() || timeline.OriginalT() == 1);
}

struct ShapeCase {
  const char* name;
  void (*setup)(TimeControler&);
  float t;
  float expected;
};

const ShapeCase kShapeCases[] = {
    {"yoyo rises", [](TimeControler& c) { c.TDimension.YoyoEmulation = true; }, 0.25f, 0.5f},
    {"yoyo peaks at the half", [](TimeControler& c) { c.TDimension.YoyoEmulation = true; }, 0.5f, 1},
    {"yoyo falls", [](TimeControler& c) { c.TDimension.YoyoEmulation = true; }, 0.75f, 0.5f},
    {"yoyo ends at 0", [](TimeControler& c) { c.TDimension.YoyoEmulation = true; }, 1, 0},
    {"four steps follow the ramp", [](TimeControler& c) { c.TDimension.TSplit = 4; }, 0.3f, 0.3f},
    {"step ramp with hold",
     [](TimeControler& c) { c.TDimension.TSplit = 4, c.TDimension.TSplitPercentDelay = 0.2f; }, 0.1f, 0.125f},
    {"step holds its end",
     [](TimeControler& c) { c.TDimension.TSplit = 4, c.TDimension.TSplitPercentDelay = 0.2f; }, 0.22f, 0.25f},
    {"second step ramp",
     [](TimeControler& c) { c.TDimension.TSplit = 4, c.TDimension.TSplitPercentDelay = 0.2f; }, 0.35f,
     0.375f},
    {"range start",
     [](TimeControler& c) {
       c.TDimension.TRange = {2, 5};
     },
     0, 2},
    {"range middle",
     [](TimeControler& c) {
       c.TDimension.TRange = {2, 5};
     },
     0.5f, 3.5f},
    {"range end",
     [](TimeControler& c) {
       c.TDimension.TRange = {2, 5};
     },
     1, 5},
    {"shifted range starts shifted",
     [](TimeControler& c) {
       c.TDimension.TRange = {2, 5}, c.TDimension.TShift = 0.5f;
     },
     0, 3.5f},
    {"shifted range reaches the top",
     [](TimeControler& c) {
       c.TDimension.TRange = {2, 5}, c.TDimension.TShift = 0.5f;
     },
     0.5f, 5},
    {"shifted range wraps",
     [](TimeControler& c) {
       c.TDimension.TRange = {2, 5}, c.TDimension.TShift = 0.5f;
     },
     0.6f, 2.3f},
    {"shifted range ends shifted",
     [](TimeControler& c) {
       c.TDimension.TRange = {2, 5}, c.TDimension.TShift = 0.5f;
     },
     1, 3.5f},
    {"descending shifted range stays inside",
     [](TimeControler& c) {
       c.TDimension.TRange = {5, 2}, c.TDimension.TShift = 0.5f;
     },
     0.6f, 4.7f},
    {"custom end value",
     [](TimeControler& c) {
       c.TDimension.TEndValue = TimeEndValue::Custom, c.TDimension.TEndValueCustom = 0.3f;
     },
     1, 0.3f},
    {"start end value", [](TimeControler& c) { c.TDimension.TEndValue = TimeEndValue::Start; }, 1, 0},
    {"digital first half", [](TimeControler& c) { c.EaseFunction = EaseFunctions::Digital; }, 0.4f, 1},
    {"digital second half", [](TimeControler& c) { c.EaseFunction = EaseFunctions::Digital; }, 0.6f, 0},
    {"custom ease curve", [](TimeControler& c) { c.CustomEase = true; }, 0.5f, 0.5f},
    {"custom ease curve is flat near the start", [](TimeControler& c) { c.CustomEase = true; }, 0.1f, 0.028f},
};

TEST(TimeControlerTest, ShapingTable) {
  for (const ShapeCase& c : kShapeCases) {
    TimeControler timeline;
    timeline.EaseFunction = EaseFunctions::Linear;
    c.setup(timeline);
    EXPECT_NEAR(timeline.GetT(c.t), c.expected, 1e-4f) << c.name;
  }
}

TEST(TimeControlerTest, BuiltInEasings) {
  struct Case {
    EaseFunctions f;
    float t, expected;
  } cases[] = {
      {EaseFunctions::Linear, 0.3f, 0.3f},
      {EaseFunctions::QuaterSin, 1, std::sin(1.57079f)},
      {EaseFunctions::HalfSin, 1, std::sin(3.1415f)},
      {EaseFunctions::Sin, 0, 0},
      {EaseFunctions::Sin, 0.5f, 1},
      {EaseFunctions::OutQuint, 0.5f, 1 - 0.03125f},
      {EaseFunctions::OutElastic, 1, 1 + std::pow(2.f, -10.f) * std::sin(0.9125f * 2 * float(M_PI) / 0.35f)},
      {EaseFunctions::InOutCubic, 0.25f, 8 * 0.25f * 0.25f * 0.25f * 0.25f},
      {EaseFunctions::InOutCubic, 0.75f, 1 - 8 * 0.25f * 0.25f * 0.25f * 0.25f},
      {EaseFunctions::InCubic, 0.5f, 0.125f},
      {EaseFunctions::Linear, 1.7f, 1},  // clamped
  };
  for (const Case& c : cases)
    EXPECT_NEAR(TimeControler::GetTByFunction(c.t, c.f), c.expected, 1e-5f) << int(c.f) << " at " << c.t;
}

TEST(TimeControlerTest, ModuloMapsMultiplesToTheModulus) {
  EXPECT_EQ(MathHelper::Modulo(0, 1), 0);
  EXPECT_EQ(MathHelper::Modulo(2, 0), 0);
  EXPECT_EQ(MathHelper::Modulo(2, 1), 1);
  EXPECT_NEAR(MathHelper::Modulo(1.25f, 1), 0.25f, 1e-6f);
  EXPECT_NEAR(MathHelper::Modulo(-1.25f, 1), -0.25f, 1e-6f);
  EXPECT_EQ(MathHelper::GetDistribution(1, 0.5f), (std::pair<float, float>{1, 0}));
  EXPECT_EQ(MathHelper::GetDistribution(3, 0.5f), (std::pair<float, float>{0.5f / 3, 0.25f}));
}

float g_NextDraw = 0;

TEST(TimeControlerTest, RandomPlayModeStartsAtARandomPhaseOrWaitsARandomDelay) {
  auto previous = TimelineRandom::SetSource([] { return g_NextDraw; });
  TimeControler phase;
  phase.Mode = PlayMode::RandomInTime;
  phase.EaseFunction = EaseFunctions::Linear;
  g_NextDraw = 0.4f;
  phase.Play();
  EXPECT_NEAR(phase.Update(0.1f), 0.5f, 1e-6f);

  TimeControler delayed;
  delayed.Mode = PlayMode::RandomInTimeOnce;
  delayed.FirstDelay = 2;
  delayed.EaseFunction = EaseFunctions::Linear;
  g_NextDraw = 0.75f;  // waits (1 - 0.75) * 2 = 0.5 s
  int resets = 0;
  delayed.RESET_FROM_ENABLE = [&] { ++resets; };
  delayed.Play();
  EXPECT_EQ(Advance(delayed, 0.25f, 3), (std::vector<float>{0, 0.25f, 0.5f}));
  delayed.Play();  // "once" modes ignore later enables
  EXPECT_EQ(resets, 1);
  EXPECT_NEAR(delayed.Update(0.25f), 0.75f, 1e-6f);
  TimelineRandom::SetSource(previous);
}

TEST(TimeControlerTest, StopCompletesOnTheNextUpdateKeepingTheValue) {
  TimeControler timeline;
  timeline.EaseFunction = EaseFunctions::Linear;
  timeline.Play();
  Advance(timeline, 0.25f, 2);
  timeline.Stop();
  timeline.Update(0.25f);
  EXPECT_TRUE(timeline.IsCompleted());
}

TEST(TimeControlerTest, ReadsAuthoredSettingsByName) {
  TimeControler timeline;
  ReadFields(ParseJson(R"({"Duration": 2, "_PlayMode": "FromBeginOnce", "EaseFunction": "OutElastic",
                           "TDimension": {"TRange": {"x": 1, "y": 3}, "TEndValue": "Custom"},
                           "EaseCurve": {"Keys": [[0, 0, 0, 0], [1, 2, 0, 0]]}})",
                       "timeline.json"),
             timeline, "timeline.json");
  EXPECT_EQ(timeline.Duration, 2);
  EXPECT_EQ(timeline.Mode, PlayMode::FromBeginOnce);
  EXPECT_EQ(timeline.EaseFunction, EaseFunctions::OutElastic);
  EXPECT_EQ(timeline.TDimension.TRange.y, 3);
  EXPECT_EQ(timeline.TDimension.TEndValue, TimeEndValue::Custom);
  EXPECT_EQ(timeline.EaseCurve.Evaluate(1), 2);
  EXPECT_EQ(timeline.Loops, -1);  // missing keys keep their defaults
  EXPECT_THROW(ReadFields(ParseJson(R"({"EaseFunction": "Bouncy"})", "bad.json"), timeline, "bad.json"),
               JsonFieldError);
}

class ScaleAnimator : public TimeAnimatorEngine {
  OSTREL_KEYS(ScaleAnimator, TimeAnimatorEngine)
 public:
  std::vector<std::pair<float, bool>> Applied;

 protected:
  void UpdateProgress(float value, bool turnOff) override { Applied.emplace_back(value, turnOff); }
};

TEST(TimeControlerTest, AnimatorAdvancesWithScaledFrameTimeAndRestartsOnEnable) {
  SceneObject* root = SceneObject::Create("root");
  SceneObject* child = SceneObject::Create("child", root);
  auto* animator = child->AddComponent<ScaleAnimator>();
  animator->GlobalTimeSettings()->EaseFunction = EaseFunctions::Linear;
  animator->GlobalTimeSettings()->FirstDelay = 0.2f;
  animator->GlobalTimeSettings()->Play();
  animator->Applied.clear();

  FrameLoop::Frame(0.1f);  // in the first delay: nothing moves, so the animator may rest
  FrameLoop::Frame(0.2f);
  ASSERT_EQ(animator->Applied.size(), 2u);
  EXPECT_EQ(animator->Applied[0], (std::pair<float, bool>{0, true}));
  EXPECT_NEAR(animator->Applied[1].first, 0.2f, 1e-6f);
  EXPECT_FALSE(animator->Applied[1].second);

  Time::SetTimeScale(0);
  FrameLoop::Frame(0.2f);
  EXPECT_NEAR(animator->ProgressValue(), 0.2f, 1e-6f);  // a frozen clock holds the value
  Time::SetTimeScale(1);

  animator->Applied.clear();
  root->AddComponent<ScaleAnimator>()->ResetAllTimers();  // restarts every animator below
  EXPECT_EQ(animator->Applied.front(), (std::pair<float, bool>{0, false}));
  FrameLoop::Frame(0.1f);
  EXPECT_EQ(animator->ProgressValue(), 0);  // back in its first delay
  SceneManager::Reset();
}

}  // namespace
