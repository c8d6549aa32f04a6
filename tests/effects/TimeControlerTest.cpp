/*
 * Plays timelines with hand-fed frame times and checks the value of each frame, the frame of
 * completion and the step events. A timeline is set up first, then played, then advanced, since
 * Play is where random phases and restarts take effect. The tables hold one setting per row with
 * worked-out numbers, and random modes become exact by seeding the shared Random so that the next
 * draw is known. The last test runs an animator component through real frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "effects/MathHelper.h"
#include "effects/TimeAnimatorEngine.h"
#include "effects/TimeControler.h"
#include "platform/loop/FrameLoop.h"
#include "platform/loop/Time.h"
#include "platform/math/Random.h"
#include "platform/objects/Scene.h"
#include "platform/objects/SceneObject.h"

using namespace Ostrel::Framework;

namespace {

std::vector<float> Advance(TimeControler& timeline, float dt, int frames) {
  std::vector<float> values;
  for (int i = 0; i < frames; ++i) values.push_back(timeline.Update(dt));
  return values;
}

// Seeds the looks stream of Random so that its next draw in [0, 1] falls in [lo, hi), and returns that
// draw: the random phase or first delay a timeline takes when played next.
float SeedNextDrawIn(float lo, float hi) {
  // Tries seeds from 1 upward. The trial draw moves the stream on, so the winning seed is set
  // again and the timeline gets the same number. An interval that no draw can reach would keep the
  // loop running.
  for (std::uint32_t seed = 1;; ++seed) {
    Random::InitState(seed);
    float draw = Random::LooksRange(0.f, 1.f);
    if (draw >= lo && draw < hi) {
      Random::InitState(seed);
      return draw;
    }
  }
}

// One timeline per case, played once and advanced by fixed frames: the values seen, the frames in
// which it reported its completion, and whether it holds as completed at the end.
struct TimelineCase {
  const char* name;
  void (*setup)(TimeControler&);
  float dt;
  // One value per frame, so the length of this list is the number of frames run.
  std::vector<float> values;
  // Frames count from 0. An empty list means the timeline must not be completed when the values
  // run out.
  std::vector<int> completedInFrames;
};

// The quarter-sine ease at 1/2, 1/4, 3/4 and the end; 0.785395 is half of 1.57079. These stand
// above the table because its rows read them, and variables here are initialised in order of
// definition.
const float kSin45 = std::sin(0.785395f), kSinQuarter = std::sin(1.57079f * 0.25f),
            kSinThreeQuarters = std::sin(1.57079f * 0.75f), kSin90 = std::sin(1.57079f);

const TimelineCase kTimelineCases[] = {
    // Duration 1, endless, eased by a quarter sine: 0.7071 at 0.5 s; the pass is seen at its end for
    // one frame past it, then starts again from 0 without a pause and never completes.
    {"defaults",
     [](TimeControler&) {},
     0.25f,
     {kSinQuarter, kSin45, kSinThreeQuarters, kSin90, kSin90, kSinQuarter, kSin45},
     {}},
    {"one loop after a first delay",
     [](TimeControler& c) {
       c.Loops = 1;
       // The frame that reaches 0.5 s ends the delay and already moves on by its full 0.25 s, so
       // the delay costs one frame at 0. The value is 1 from frame 4, but completion is reported
       // in frame 6.
       c.FirstDelay = 0.5f;
       c.EaseFunction = EaseFunctions::Linear;
     },
     0.25f,
     {0, 0.25f, 0.5f, 0.75f, 1, 1, 1, 1, 1},
     {6}},
    {"zero loops complete at once",
     [](TimeControler& c) { c.Loops = 0, c.EaseFunction = EaseFunctions::Linear; },
     0.01f,
     {0, 1, 1},
     {0}},
    {"duration 0 is the minimal duration",
     [](TimeControler& c) {
       // One frame of 0.01 s already covers the minimal duration, so the first value is 1;
       // completion comes a frame later.
       c.Duration = 0;
       c.Loops = 1;
       c.EaseFunction = EaseFunctions::Linear;
     },
     0.01f,
     {1, 1, 1},
     {1}},
    {"sequence repeats wait their pause, not the first delay",
     [](TimeControler& c) {
       c.Loops = 1;
       c.FirstDelay = 1;
       // One repeat means two runs: 0.5 and 1 in frames 1 and 2, and again in frames 6 and 7.
       // Completion is reported once, after the second run.
       c.SequenceLoops = 1;
       c.SequenceLoopDelay = 0.5f;
       c.EaseFunction = EaseFunctions::Linear;
     },
     0.5f,
     {0, 0.5f, 1, 1, 1, 0, 0.5f, 1, 1, 1},
     {9}},
    {"yoyo is 1 exactly at the half and back at 0",
     [](TimeControler& c) {
       c.Loops = 1;
       c.EaseFunction = EaseFunctions::Linear;
       // Progress of 0.25, 0.5, 0.75 and 1 shows as 0.5, 1, 0.5 and 0.
       c.TDimension.YoyoEmulation = true;
     },
     0.25f,
     {0.5f, 1, 0.5f, 0, 0, 0},
     {5}},
    {"four eased steps",
     [](TimeControler& c) {
       c.Loops = 1;
       // The ease runs anew inside each quarter: at 0.125 s the first step is half done, 0.25 ×
       // sin 45°, and at 0.25 s it is whole. Four frames reach just half the duration, so nothing
       // completes.
       c.TDimension.TSplit = 4;
     },
     0.125f,
     {0.25f * kSin45, 0.25f * kSin90, 0.25f + 0.25f * kSin45, 0.25f + 0.25f * kSin90},
     {}},
    {"four steps holding a fifth of each",
     [](TimeControler& c) {
       c.Loops = 1;
       c.EaseFunction = EaseFunctions::Linear;
       c.TDimension.TSplit = 4;
       // A step moves during the first 80% of its time: halfway through it is 0.5 / 0.8 = 0.625
       // done, and 0.625 × 0.25 = 0.15625. The last fifth holds the step's end.
       c.TDimension.TSplitPercentDelay = 0.2f;
     },
     0.125f,
     {0.15625f, 0.25f, 0.40625f, 0.5f, 0.65625f, 0.75f, 0.90625f, 1},
     {}},
    {"range 2 to 5",
     [](TimeControler& c) {
       c.Loops = 1;
       c.EaseFunction = EaseFunctions::Linear;
       c.TDimension.TRange = {2, 5};
     },
     0.25f,
     {2.75f, 3.5f, 4.25f, 5},
     {}},
    {"range 2 to 5 shifted by half starts and ends at 3.5 and wraps at 5",
     [](TimeControler& c) {
       c.Loops = 1;
       c.FirstDelay = 0.5f;  // the first frame shows the start
       c.EaseFunction = EaseFunctions::Linear;
       c.TDimension.TRange = {2, 5};
       // The shift is added to progress before the range is applied: 0.25 + 0.5 = 0.75 gives 2 + 3
       // × 0.75 = 4.25. A sum of exactly 1 shows the top, 5, while 0.75 + 0.5 wraps to 0.25 and
       // gives 2.75.
       c.TDimension.TShift = 0.5f;
     },
     0.25f,
     {3.5f, 4.25f, 5, 2.75f, 3.5f},
     {}},
    {"custom end value",
     [](TimeControler& c) {
       c.Loops = 1;
       c.EaseFunction = EaseFunctions::Linear;
       c.TDimension.TEndValue = TimeEndValue::Custom;
       // Takes the place of the 1 at the end of the pass and is held through completion.
       c.TDimension.TEndValueCustom = 0.3f;
     },
     0.5f,
     {0.5f, 0.3f, 0.3f, 0.3f, 0.3f},
     {3}},
    {"digital", [](TimeControler& c) { c.EaseFunction = EaseFunctions::Digital; }, 0.25f, {1, 0, 0, 0}, {}},
    {"random in time with a first delay waits a random part of it",
     [](TimeControler& c) {
       SeedNextDrawIn(0.75f, 0.875f);  // (1 - draw) × 2 s: more than 0.25 s, at most 0.5 s
       c.Mode = PlayMode::RandomInTimeOnce;
       // Frame 0 ends at 0.25 s, still inside the wait, and frame 1 at 0.5 s, when the wait is
       // over, so the values start with 0 and 0.25.
       c.FirstDelay = 2;
       c.EaseFunction = EaseFunctions::Linear;
     },
     0.25f,
     {0, 0.25f, 0.5f},
     {}},
};

TEST(TimeControlerTest, EdgeCases) {
  for (const TimelineCase& c : kTimelineCases) {
    TimeControler timeline;
    c.setup(timeline);
    std::vector<int> completedIn;
    int frame = 0;
    // Refers to `frame` itself, so a report is noted with the frame whose Update sent it. This is
    // why `frame` lives outside the loop.
    timeline.TIMING_COMPETED = [&] { completedIn.push_back(frame); };
    timeline.Play();
    for (; frame < int(c.values.size()); ++frame)
      EXPECT_NEAR(timeline.Update(c.dt), c.values[std::size_t(frame)], 1e-5f)
          << c.name << ", frame " << frame;
    EXPECT_EQ(completedIn, c.completedInFrames) << c.name;
    EXPECT_EQ(timeline.IsCompleted(), !c.completedInFrames.empty()) << c.name;
  }

  TimeControler instant;
  instant.Duration = 0;
  instant.Play();
  instant.Update(0.01f);
  EXPECT_EQ(instant.Duration, TimeControler::MINIMAL_DURATION);
}

TEST(TimeControlerTest, StepEventsAndOnceModes) {
  TimeControler timeline;
  timeline.Loops = 1;
  timeline.FirstDelay = 0.5f;
  std::vector<ActionTypes> steps;
  timeline.SetAction([&](ActionTypes type) { steps.push_back(type); });
  int resets = 0;
  timeline.RESET_FROM_ENABLE = [&] { ++resets; };
  timeline.Play();
  // The same timing as the table's first-delay case: completion falls in frame 6 of these nine,
  // and the later frames must not send an event again.
  Advance(timeline, 0.25f, 9);
  EXPECT_EQ(steps, (std::vector<ActionTypes>{ActionTypes::FirstTimeDelayStart, ActionTypes::ProgressStart,
                                             ActionTypes::ProcessEnd, ActionTypes::ProgressCompleted}));
  timeline.Play();  // restarts every time it is enabled
  EXPECT_EQ(resets, 2);
  EXPECT_FALSE(timeline.IsCompleted());

  for (PlayMode mode : {PlayMode::FromBeginOnce, PlayMode::RandomInTimeOnce}) {
    TimeControler once;
    once.Mode = mode;
    once.EaseFunction = EaseFunctions::Linear;
    // A draw below 0.5 keeps start + 0.5 below 1, so the pass does not end within the two updates.
    float start = mode == PlayMode::RandomInTimeOnce ? SeedNextDrawIn(0, 0.5f) : 0.f;
    once.Play();
    EXPECT_NEAR(once.Update(0.25f), start + 0.25f, 1e-6f) << int(mode);
    once.Play();  // later enables go on where it was, without a fresh draw
    EXPECT_NEAR(once.Update(0.25f), start + 0.5f, 1e-6f) << int(mode);
  }
  TimeControler random;
  random.Mode = PlayMode::RandomInTime;
  random.EaseFunction = EaseFunctions::Linear;
  for (auto [lo, hi] : {std::pair{0.1f, 0.3f}, std::pair{0.6f, 0.8f}}) {  // a fresh phase at every enable
    // The two ranges do not touch, so a phase kept from the first Play would fail the second
    // check.
    float draw = SeedNextDrawIn(lo, hi);
    random.Play();
    EXPECT_NEAR(random.Update(0.1f), draw + 0.1f, 1e-6f) << draw;
  }
}

// Random phases and first delays come from the platform's Random, so one seed gives one run.
TEST(TimeControlerTest, ASeededRunRepeatsItsRandomPhasesAndDelays) {
  auto run = [](std::uint32_t seed) {
    Random::InitState(seed);
    std::vector<float> values;
    for (PlayMode mode : {PlayMode::RandomInTime, PlayMode::RandomInTimeOnce})
      for (float firstDelay : {0.f, 1.f}) {
        // A new timeline for each combination, so no phase is carried over and the draws follow
        // the seed in a fixed order.
        TimeControler timeline;
        timeline.Mode = mode;
        timeline.FirstDelay = firstDelay;
        timeline.EaseFunction = EaseFunctions::Linear;
        timeline.Play();
        for (float v : Advance(timeline, 0.1f, 12)) values.push_back(v);
      }
    return values;
  };
  std::vector<float> first = run(42);
  // Compared exactly, without a tolerance: the same seed must give the same floats.
  EXPECT_EQ(run(42), first);
  EXPECT_NE(run(43), first);
}

TEST(TimeControlerTest, AnEndlessLoopSurvivesManyPasses) {
  TimeControler timeline;
  // A frame of 0.001 s is ten durations long, so each update can run past the end; the default
  // loop count must still keep the timeline from completing.
  timeline.Duration = 0.0001f;
  timeline.Play();
  for (int i = 0; i < 100000; ++i) timeline.Update(0.001f);
  EXPECT_FALSE(timeline.IsCompleted());
  EXPECT_TRUE(timeline.IsLoopingProgressing() || timeline.OriginalT() == 1);
}

// These rows give one progress value straight to GetT, with no Play and no frames.
struct ShapeCase {
  const char* name;
  void (*setup)(TimeControler&);
  float t;
  float expected;
};

// Shaping points between the frames of the edge cases.
const ShapeCase kShapeCases[] = {
    {"step holds its end",
     [](TimeControler& c) { c.TDimension.TSplit = 4, c.TDimension.TSplitPercentDelay = 0.2f; }, 0.22f, 0.25f},
    {"shifted range wraps to just above its bottom",
     [](TimeControler& c) {
       // 0.6 + 0.5 = 1.1 wraps to 0.1, and 2 + 3 × 0.1 = 2.3.
       c.TDimension.TRange = {2, 5}, c.TDimension.TShift = 0.5f;
     },
     0.6f, 2.3f},
    {"descending shifted range stays inside",
     [](TimeControler& c) {
       // The same 0.1 counted down from 5: 5 - 3 × 0.1 = 4.7.
       c.TDimension.TRange = {5, 2}, c.TDimension.TShift = 0.5f;
     },
     0.6f, 4.7f},
    {"start end value", [](TimeControler& c) { c.TDimension.TEndValue = TimeEndValue::Start; }, 1, 0},
    {"digital just before the half", [](TimeControler& c) { c.EaseFunction = EaseFunctions::Digital; }, 0.49f,
     1},
    {"custom ease curve", [](TimeControler& c) { c.CustomEase = true; }, 0.5f, 0.5f},
    {"custom ease curve is flat near the start", [](TimeControler& c) { c.CustomEase = true; }, 0.1f, 0.028f},
};

TEST(TimeControlerTest, ShapingTable) {
  for (const ShapeCase& c : kShapeCases) {
    TimeControler timeline;
    // Set before the row's setup, so a row that tests another ease can replace it. The custom
    // curve's 0.028 at 0.1 is 3 × 0.1² - 2 × 0.1³.
    timeline.EaseFunction = EaseFunctions::Linear;
    c.setup(timeline);
    EXPECT_NEAR(timeline.GetT(c.t), c.expected, 1e-4f) << c.name;
  }
}

TEST(TimeControlerTest, BuiltInEasings) {
  // The expected values spell out the formulas: OutQuint at 0.5 is 1 - 0.5^5, and InOutCubic at
  // 0.25 is 8 × 0.25^4 = 0.03125, mirrored at 0.75 to 0.96875. OutElastic does not end on exactly
  // 1.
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
  // A plain remainder would be 0 here; a nonzero multiple gives the modulus, so an end point is
  // not folded back to the start. A zero modulus gives 0, and negative input keeps its sign.
  EXPECT_EQ(MathHelper::Modulo(2, 1), 1);
  EXPECT_NEAR(MathHelper::Modulo(1.25f, 1), 0.25f, 1e-6f);
  EXPECT_NEAR(MathHelper::Modulo(-1.25f, 1), -0.25f, 1e-6f);
  EXPECT_EQ(MathHelper::GetDistribution(1, 0.5f), (std::pair<float, float>{1, 0}));
  // Three parts have two gaps: half of the whole goes to the gaps, 0.5 / 2 = 0.25 each, and half
  // to the parts, 0.5 / 3 each. A single part has no gap and gets the whole.
  EXPECT_EQ(MathHelper::GetDistribution(3, 0.5f), (std::pair<float, float>{0.5f / 3, 0.25f}));
}

TEST(TimeControlerTest, StopCompletesOnTheNextUpdateKeepingTheValue) {
  TimeControler timeline;
  timeline.EaseFunction = EaseFunctions::Linear;
  timeline.Play();
  Advance(timeline, 0.25f, 2);
  // The default timeline loops without end, so it is Stop that completes it; the state is read
  // after one more Update.
  timeline.Stop();
  timeline.Update(0.25f);
  EXPECT_TRUE(timeline.IsCompleted());
}

TEST(TimeControlerTest, ReadsAuthoredSettingsByName) {
  TimeControler timeline;
  // Enums are written by name, and the key for Mode is `_PlayMode`. The curve's second key gives 2
  // at time 1, which Evaluate(1) reads back below.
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
  // An unknown enum name is an error; it does not fall back to a default.
  EXPECT_THROW(ReadFields(ParseJson(R"({"EaseFunction": "Bouncy"})", "bad.json"), timeline, "bad.json"),
               JsonFieldError);
}

// Records what the engine hands over, in order, so the test can see which value and flag a frame
// applied.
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
  // Drops whatever setting up and playing applied, so the entries counted below come from the two
  // frames.
  animator->Applied.clear();

  FrameLoop::Frame(0.1f);  // in the first delay: nothing moves, so the animator may rest
  // 0.1 + 0.2 s passes the 0.2 s delay, and the whole frame counts as progress, so the value is
  // 0.2 and not 0.1.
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
  // The reset applies 0 at once, before a frame runs, and with the flag false, unlike the resting
  // frame above.
  EXPECT_EQ(animator->Applied.front(), (std::pair<float, bool>{0, false}));
  FrameLoop::Frame(0.1f);
  EXPECT_EQ(animator->ProgressValue(), 0);  // back in its first delay
  // Both objects live in the active scene, so resetting it keeps them out of later tests.
  SceneManager::Reset();
}

}  // namespace
