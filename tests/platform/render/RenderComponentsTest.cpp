/*
 * Builds scene objects with render components, in code or from JSON templates written through
 * TempAssets, and compares the values the components report with figures worked out by hand. The
 * tests that depend on time step FrameLoop::Frame by set amounts, so an added or longer frame
 * shifts their expected values. Scenes, tasks and the clock are global, and the fixture clears
 * them between tests; the markup test touches none of them and runs without it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "../TempAssets.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/loop/FrameLoop.h"
#include "platform/loop/Time.h"
#include "platform/objects/Scene.h"
#include "platform/render/AnimationHandler.h"
#include "platform/render/DiscRenderer.h"
#include "platform/render/DrawOrder.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/OrthographicCamera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/RichTextMarkup.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/text/Log.h"

using namespace Ostrel::Framework;

namespace {

class RenderTest : public ::testing::Test {
 protected:
  // The render components are known to templates without registering them here.
  void SetUp() override { Time::Reset(); }
  // What is left here would leak into the next test, such as old renderers in DrawOrder::List or a
  // frame count that does not start at zero.
  void TearDown() override {
    TaskScheduler::Reset();
    SceneManager::Reset();
    Time::Reset();
  }
};

// C leads through its layer -1 although its order 9 is the highest. Layer 0 follows, with the
// order 0 renderers in hierarchy order and then A and G with order 5. D is disabled and Hidden
// inactive, so neither is listed, even though layer -5 would put Hidden first.
TEST_F(RenderTest, DrawOrderIsLayerThenOrderThenHierarchy) {
  auto named = [](SceneObject* o, int layer, int order) {
    auto* r = o->AddComponent<SpriteRenderer>();
    r->Sprite = o->Name();
    r->SortingLayer = layer;
    r->SortingOrder = order;
    return r;
  };
  SceneObject* a = SceneObject::Create("A");
  named(a, 0, 5);
  SceneObject* b = SceneObject::Create("B", a);
  named(b, 0, 0);
  named(SceneObject::Create("C"), -1, 9);
  named(SceneObject::Create("D"), 0, 0)->SetEnabled(false);
  SceneObject* e = SceneObject::Create("E", a);
  named(e, 0, 0);
  SceneObject* hidden = SceneObject::Create("Hidden", e);
  named(hidden, -5, 0);
  hidden->SetActive(false);
  named(SceneObject::Create("F"), 0, 0);
  SceneObject* kept = SceneObject::Create("Kept");
  named(kept, 0, 0);
  // With layer and order equal, a kept object's renderer comes after those of the first scene, and
  // G of the second scene comes after A.
  SceneManager::KeepAcrossScenes(kept);
  Scene* second = SceneManager::CreateScene("Second");
  named(SceneObject::Create("G", nullptr, second), 0, 5);
  // Moving B behind E changes the hierarchy order of the two equal renderers.
  b->SetAsLastSibling();

  std::vector<std::string> order;
  for (Renderer* r : DrawOrder::List()) order.push_back(static_cast<SpriteRenderer*>(r)->Sprite);
  EXPECT_EQ(order, (std::vector<std::string>{"C", "E", "B", "F", "Kept", "A", "G"}));
}

// The table fixes the rules of Parse. Closing a tag returns to the enclosing colour rather than to
// the base, an unclosed tag runs to the end, and a pair with nothing inside yields no run. A
// colour tag without a valid hex value, a bold tag and a closing tag with nothing open stay in the
// text as they stand.
TEST(RichTextMarkupTest, ColourTagsSplitTheTextIntoRuns) {
  const Color base{0.5f, 0.5f, 0.5f, 1};
  const Color red = Color::FromHtml(0xFF0000), green = Color::FromHtml(0x00FF00),
              blue = Color::FromHtml(0x0072B2);
  Color halfRed = red;
  halfRed.a = 128 / 255.f;
  struct Case {
    const char* text;
    std::vector<TextRun> runs;
  } cases[] = {
      {"plain", {{"plain", base}}},
      {"", {}},
      {"a<color=#FF0000>b</color>c", {{"a", base}, {"b", red}, {"c", base}}},
      {"<color=#00FF00>x<color=#0072B2>y</color>z</color>", {{"x", green}, {"y", blue}, {"z", green}}},
      {"<color=#FF000080>h</color>", {{"h", halfRed}}},
      {"<color=\"#ff0000\">q</color>", {{"q", red}}},
      {"<color=#FF0000>open", {{"open", red}}},
      {"<color=#FF0000></color>x", {{"x", base}}},
      {"<color=red>t</color>", {{"<color=red>t</color>", base}}},
      {"<color=#12345>t", {{"<color=#12345>t", base}}},
      {"<b>bold</b> x</color>", {{"<b>bold</b> x</color>", base}}},
      {"<color=#0072B2>Attack</color>\n<color=#00FF00>Defend</color>\n",
       {{"Attack", blue}, {"\n", base}, {"Defend", green}, {"\n", base}}},
  };
  for (const Case& c : cases) {
    std::vector<TextRun> runs = RichTextMarkup::Parse(c.text, base);
    ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
    for (std::size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].Text, c.runs[i].Text) << c.text;
      EXPECT_EQ(runs[i].Color, c.runs[i].Color) << c.text << " run " << i;
    }
  }
  EXPECT_EQ(RichTextMarkup::Strip("a<color=#FF0000>b</color><i>c</i>"), "ab<i>c</i>");
  WorldText label;
  label.Text = "<color=#FF0000>x</color>";
  label.RichText = false;
  EXPECT_EQ(label.PlainText(), "<color=#FF0000>x</color>");
  ASSERT_EQ(label.Runs().size(), 1u);
}

// IsEmitting and IsPlaying part ways after Stop: births end at once, but the system counts as
// playing until its last particle has died.
TEST_F(RenderTest, ParticleSystemsEmitAgeAndStop) {
  SceneObject* o = SceneObject::Create("Sparks");
  // The object stays inactive during set-up because activating it starts play, which must not
  // happen with the default settings.
  o->SetActive(false);
  auto* p = o->AddComponent<ParticleSystem>();
  p->EmissionRate = 10;
  p->StartLifetime = 0.3f;
  p->StartColor = {1, 0, 0, 1};
  p->ColorOverLifetimeEnabled = true;
  // The last list holds alpha as value and time: 0 at birth, 1 at a fifth of the life and 0 at its
  // end. With a 0.3 s lifetime the peak is at 0.06 s.
  p->ColorOverLifetime = Gradient::Single({1, 1, 1, 1}, {{0, 0}, {1, 0.2f}, {0, 1}});
  o->SetActive(true);  // plays on awake
  ASSERT_TRUE(p->IsEmitting());

  std::vector<int> counts;
  for (int i = 0; i < 5; ++i) {
    FrameLoop::Frame(0.1f);
    counts.push_back(p->ParticleCount());
  }
  // One birth per 0.1 s frame; each lives 0.3 s, so three are alive from the third frame on.
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 3, 3}));
  const ParticleSystem::Particle& young = p->Particles().back();
  EXPECT_EQ(young.Age, 0.f);
  EXPECT_EQ(p->ColorOf(young).a, 0.f);  // faded in over the first fifth of its life
  EXPECT_EQ(p->ColorOf(young).r, 1.f);

  p->Stop();
  EXPECT_FALSE(p->IsEmitting());
  EXPECT_TRUE(p->IsPlaying());
  for (int i = 0; i < 3; ++i) FrameLoop::Frame(0.1f);
  EXPECT_EQ(p->ParticleCount(), 0);
  EXPECT_FALSE(p->IsPlaying());

  // A system that does not loop stops emitting after its duration; bursts work while stopped.
  p->Loop = false;
  p->Duration = 0.2f;
  p->Play();
  FrameLoop::Frame(0.1f);
  FrameLoop::Frame(0.1f);
  EXPECT_FALSE(p->IsEmitting());
  // The 0.2 s duration at 10 per second gave two births, the older now 0.1 s old and still alive,
  // so a burst of 4 makes 6.
  p->Emit(4);
  EXPECT_EQ(p->ParticleCount(), 6);
}

// A system nobody asks for a while is caught up when asked; it must show what one asked every frame
// (as the window's drawing does) shows: the same after a short wait, to within a frame's step after
// one longer than the minute it steps through.
TEST_F(RenderTest, ParticleSystemsAskedLateShowWhatOnesAskedEveryFrameShow) {
  struct Case {
    const char* name;
    float rate, lifetime;
    bool loop;
    float duration;
    int maxParticles, frames, pausedFrames;
  };
  // At 60 frames a second, 3900 frames are 65 s, past the minute. The capped case would have 100
  // births in its 2 s, so it reaches its limit of 40. In the last case 20 particles are born in 2
  // s and live for 90 s, so they must still be there at the end.
  const Case cases[] = {
      {"steady motes", 10, 2.3f, true, 5, 64, 300, 0},
      {"many short lives", 90, 0.35f, true, 5, 64, 200, 0},
      {"full to the cap", 50, 3, true, 5, 40, 120, 0},
      {"stops after its duration", 20, 1, false, 0.5f, 64, 40, 0},
      {"paused while inactive", 10, 2.3f, true, 5, 64, 100, 50},
      {"asked after more than a minute", 12, 2.3f, true, 5, 64, 3900, 0},
      {"stopped by its duration more than a minute before", 10, 90, false, 2, 64, 3900, 0},
  };
  constexpr float STEP = 1.f / 60;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs once for the whole test, so the loop resets the clock itself and clears the
    // scenes after each case.
    Time::Reset();
    auto make = [&](const char* name) {
      SceneObject* o = SceneObject::Create(name);
      o->SetLocalPosition({2, -1});
      auto* p = o->AddComponent<ParticleSystem>();
      p->EmissionRate = c.rate;
      p->StartLifetime = c.lifetime;
      p->Loop = c.loop;
      p->Duration = c.duration;
      p->MaxParticles = c.maxParticles;
      p->StartSpeed = 1.5f;
      p->Play();
      return p;
    };
    ParticleSystem* everyFrame = make("every frame");
    ParticleSystem* late = make("late");
    for (int frame = 0; frame < c.frames; ++frame) {
      if (frame == c.frames / 2 && c.pausedFrames > 0) {
        for (ParticleSystem* p : {everyFrame, late}) p->GetSceneObject().SetActive(false);
        for (int i = 0; i < c.pausedFrames; ++i) FrameLoop::Frame(STEP);
        for (ParticleSystem* p : {everyFrame, late}) p->GetSceneObject().SetActive(true);
      }
      FrameLoop::Frame(STEP);
      // The result is dropped on purpose: asking is what brings this system up to date each frame,
      // while the late one is not asked until the loop is over.
      everyFrame->ParticleCount();
    }
    EXPECT_EQ(late->IsEmitting(), everyFrame->IsEmitting());
    auto byAge = [](const ParticleSystem* p) {
      std::vector<ParticleSystem::Particle> sorted = p->Particles();
      std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.Age < b.Age; });
      return sorted;
    };
    std::vector<ParticleSystem::Particle> expected = byAge(everyFrame), got = byAge(late);
    ASSERT_GT(expected.size(), 0u);
    // 3600 frames make up the minute. Up to there both systems must agree exactly in count and
    // ages; beyond it, a difference of one particle and of two frames in age is allowed.
    const bool stepped = c.frames <= 3600;
    ASSERT_NEAR(double(got.size()), double(expected.size()), stepped ? 0 : 1);
    for (std::size_t i = 0; i < std::min(got.size(), expected.size()); ++i) {
      if (stepped)
        EXPECT_EQ(got[i].Age, expected[i].Age) << i;
      else
        EXPECT_NEAR(got[i].Age, expected[i].Age, 2 * STEP) << i;
      // Each moves out from the object's place at the start speed for its age (to the rounding of
      // its steps).
      Vector3 travelled = got[i].Position - Vector3(2, -1, 0);
      float distance = std::sqrt(travelled.x * travelled.x + travelled.y * travelled.y);
      // The tolerance grows with the distance because rounding adds up over the steps; at 1.5
      // units out it is 0.00025.
      EXPECT_NEAR(distance, 1.5f * got[i].Age, 1e-4f * (1 + distance)) << i;
    }
    SceneManager::Reset();
  }
}

// Frames of 0.25 s are exact in binary, so values can be compared for equality. On frame 3, at
// 0.75 s, the scale is 1.75 and the glow's alpha is halfway between its keys at 0.5 s and 1 s, so
// 0.5. Frame 4 reaches the end.
TEST_F(RenderTest, AnimationClipsPlayAndTheHandlerCompletesAtTheEnd) {
  TempAssets assets;
  assets.Write("Animations/Pulse.json", R"({
    "Length": 1,
    "Tracks": [
      {"Property": "Scale", "Keys": [{"Time": 0, "Value": 1}, {"Time": 1, "Value": 2}]},
      {"Path": "Glow", "Property": "Color.a", "Keys": [{"Time": 0.5, "Value": 0}, {"Time": 1, "Value": 1}]}
    ]
  })");
  assets.Write("Animations/Bad.json", R"({"Tracks": [{"Property": "Position.w"}]})");
  assets.Write("Templates/Charge.json", R"({
    "Components": [{"$type": "AnimationPlayer", "Clip": "Animations/Pulse"}, {"$type": "AnimationHandler"}],
    "Children": [{"Name": "Glow", "Components": [{"$type": "SpriteRenderer", "Additive": true}]}]
  })");
  SceneObject* charge = ObjectTemplate::Instantiate("Templates/Charge", nullptr);
  auto* player = charge->GetComponent<AnimationPlayer>();
  auto* handler = charge->GetComponent<AnimationHandler>();
  auto* glow = charge->FindChild("Glow")->GetComponent<SpriteRenderer>();
  ASSERT_TRUE(player && handler && glow);
  EXPECT_TRUE(glow->Additive);

  Task<> done = handler->Play();
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_EQ(glow->Color.a, 0.f);  // the start is applied at once
  long endedIn = -1;
  for (int i = 0; i < 6 && endedIn < 0; ++i) {
    FrameLoop::Frame(0.25f);
    if (done.IsCompleted()) endedIn = Time::FrameCount();
    if (Time::FrameCount() == 3) {
      EXPECT_EQ(charge->LocalScale().x, 1.75f);
      EXPECT_EQ(glow->Color.a, 0.5f);
    }
  }
  EXPECT_EQ(endedIn, 4);
  EXPECT_TRUE(done.IsSucceeded());
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(charge->LocalScale(), Vector3(2, 2, 2));

  player->ResetToStart();
  EXPECT_EQ(charge->LocalScale(), Vector3(1, 1, 1));
  EXPECT_FALSE(player->IsPlaying());

  // Stopping ends the wait too.
  Task<> stopped = handler->Play();
  FrameLoop::Frame(0.25f);
  // The task ends as succeeded rather than failed, so code that waits on it carries on as after a
  // full play.
  handler->Stop();
  FrameLoop::Frame(0.25f);
  EXPECT_TRUE(stopped.IsSucceeded());

  RecordingLogSink log;
  EXPECT_EQ(AssetDatabase::Load<AnimationClip>("Animations/Bad"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Animations/Bad.json: Tracks[0].Property: unknown property 'Position.w'"));
}

TEST_F(RenderTest, TemplatesSetShapesEffectsAndCameraByName) {
  TempAssets assets;
  assets.Write("Templates/View.json", R"({
    "Position": [10, 20],
    "Components": [
      {"$type": "DiscRenderer", "Radius": 0.38, "ColorMode": "Radial",
       "ColorInner": "#FF0000", "Fill": {"Type": "Radial", "RadialRadius": 0.55}, "SortingOrder": 2},
      {"$type": "LineRenderer", "Dashed": true, "DashSize": 0.2, "DashOffset": 0.5, "End": [3, 4]},
      {"$type": "PostProcessVolume", "Bloom": {"Intensity": 5}},
      {"$type": "OrthographicCamera", "OrthographicSize": 4, "Aspect": 0.5}
    ]
  })");
  assets.Write("Templates/BadEnum.json",
               R"({"Components": [{"$type": "DiscRenderer", "ColorMode": "Rainbow"}]})");
  SceneObject* view = ObjectTemplate::Instantiate("Templates/View", nullptr);
  auto* disc = view->GetComponent<DiscRenderer>();
  ASSERT_NE(disc, nullptr);
  EXPECT_EQ(disc->Radius, 0.38f);
  EXPECT_TRUE(disc->HasTwoColors());
  EXPECT_EQ(disc->ColorInner, Color::FromHtml(0xFF0000));
  EXPECT_TRUE(disc->HasGradientFill());
  EXPECT_EQ(disc->Fill.RadialRadius, 0.55f);
  EXPECT_EQ(disc->SortingOrder, 2);
  auto* line = view->GetComponent<LineRenderer>();
  EXPECT_TRUE(line->Dashed);
  EXPECT_EQ(line->Length(), 5.f);
  EXPECT_EQ(line->DashOffset, 0.5f);

  ASSERT_EQ(PostProcessVolume::Main(), view->GetComponent<PostProcessVolume>());
  ASSERT_NE(PostProcessVolume::Main()->GetBloom(), nullptr);
  EXPECT_EQ(PostProcessVolume::Main()->GetBloom()->Intensity, 5.f);
  EXPECT_TRUE(PostProcessVolume::Main()->GetBloom()->Active);
  EXPECT_EQ(PostProcessVolume::Main()->GetChromaticAberration(), nullptr);

  auto* camera = OrthographicCamera::Main();
  ASSERT_EQ(camera, view->GetComponent<OrthographicCamera>());
  Vector2 screen{200, 800};
  // The camera stands at (10, 20). Size 4 is half its height, and Aspect 0.5 makes half its width
  // 2, so the screen corner (200, 800) maps to (12, 24). The screen's own ratio of 0.25 is not
  // used; it would give 11 for x.
  EXPECT_EQ(camera->ScreenToWorldPoint({100, 400}, screen), Vector3(10, 20, 0));
  EXPECT_EQ(camera->ScreenToWorldPoint({200, 800}, screen), Vector3(12, 24, 0));
  Vector2 back = camera->WorldToScreenPoint({8, 16, 0}, screen);
  EXPECT_EQ(back, Vector2(0, 0));
  view->SetActive(false);
  EXPECT_EQ(OrthographicCamera::Main(), nullptr);

  try {
    ObjectTemplate::Instantiate("Templates/BadEnum", nullptr);
    ADD_FAILURE() << "built";
  } catch (const TemplateError& e) {
    EXPECT_EQ(
        std::string(e.what()),
        "Template 'Templates/BadEnum': Components[0].ColorMode: unknown value 'Rainbow' (one of Single, "
        "Radial, Angular)");
  }
}

// After five frames the point at 0 is 0.4 s old, past the limit of 0.35 s, while the one at 1 is
// 0.3 s old and stays.
TEST_F(RenderTest, TrailsRecordMovementAndDropOldPoints) {
  SceneObject* packet = SceneObject::Create("Packet");
  auto* trail = packet->AddComponent<TrailRenderer>();
  trail->Time = 0.35f;
  trail->MinVertexDistance = 0.5f;
  float xs[] = {0, 1, 1.2f, 2, 3};
  for (float x : xs) {
    packet->SetPosition({x, 0, 0});
    FrameLoop::Frame(0.1f);
  }
  // 1.2 is too close to 1; the point at 0 is older than 0.35 s and gone.
  ASSERT_EQ(trail->Points().size(), 3u);
  EXPECT_EQ(trail->Points()[0].Position.x, 1.f);
  EXPECT_EQ(trail->Points()[2].Position.x, 3.f);
  trail->SetColor(Color{0, 0, 1, 1});
  // SetColor also sets the end colour, with the same hue but alpha 0, so the trail fades out.
  EXPECT_EQ(trail->EndColor, Color(0, 0, 1, 0));
  trail->Clear();
  EXPECT_TRUE(trail->Points().empty());
}

}  // namespace
