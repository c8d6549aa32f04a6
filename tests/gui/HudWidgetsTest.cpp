/*
 * Builds small HUD widgets in a scene, drives them through their setters and compares what arrives
 * in the image, transform, mask or text component. The fixture gives each test a fresh clock and a
 * 1000 by 1000 display area, then clears tasks, tweens and scenes. Setters that act at once are
 * checked straight away; work done once per frame needs a FrameLoop::Frame call first, and the
 * counting tests step through frames to measure time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/LoadingTextFiller.h"
#include "gui/NumberFormat.h"
#include "gui/ProgressBarWidget.h"
#include "gui/RectMask2DController.h"
#include "gui/ShieldWidget.h"
#include "gui/TextHelper.h"
#include "platform/loop/FrameLoop.h"
#include "platform/loop/Time.h"
#include "platform/loop/Tween.h"
#include "platform/objects/Scene.h"
#include "platform/objects/SceneObject.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/ui/DisplayArea.h"

using namespace Ostrel::Framework;
using namespace Ostrel::Game;

namespace {

// Length of one simulated frame, so 30 calls make half a second.
constexpr float FRAME = 1.0f / 60;

class HudWidgetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    area = DisplayArea::Create("Hud", {1000, 1000});
  }
  // Tasks, tweens, scenes and the time scale are shared by the whole process, so whatever a test
  // leaves running or slowed here would reach into the next one.
  void TearDown() override {
    TaskScheduler::Reset();
    Tween::KillAll();
    SceneManager::Reset();
    Time::SetTimeScale(1);
  }
  // An element of the given size at the area's centre.
  RectTransform* Element(const char* name, Vector2 size, SceneObject* parent = nullptr) {
    // With no parent given, the element hangs directly under the display area.
    RectTransform* t = CreateUiObject(name, parent ? parent : &area->GetSceneObject());
    t->SetSizeDelta(size);
    return t;
  }

  DisplayArea* area = nullptr;
};

TEST_F(HudWidgetsTest, SteppedAndSpriteBarsRoundHalvesToEven) {
  RectTransform* t = Element("Bar", {400, 40});
  auto* image = t->GetSceneObject().AddComponent<Image>();
  auto* bar = t->GetSceneObject().AddComponent<ProgressBarWidget>();
  bar->SetTargetImage(image);
  bar->SetSteps(5);
  struct Case {
    float fill;
    float shown;
    int step;
  };
  // Five steps leave four gaps, so the step is the fill times 4, rounded: 0.6 gives 2.4 and step
  // 2, while 0.625 gives exactly 2.5 and goes to the even 2, not to 3. The picture shows step / 4,
  // here 0.5.
  for (const Case& c : {Case{0.6f, 0.5f, 2}, Case{0.625f, 0.5f, 2}, Case{0.9f, 1.f, 4}, Case{0.1f, 0.f, 0}}) {
    SCOPED_TRACE(c.fill);
    bar->SetFillAmount(c.fill);
    EXPECT_FLOAT_EQ(image->FillAmount, c.shown);
    EXPECT_EQ(bar->currentStep(), c.step);
  }
  bar->SetCurrentStep(9);  // past the last step: full
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1);
  // With five steps, one removal takes a single gap of 1/4 off the full bar.
  bar->RemoveFill();
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.75f);

  bar->SetType(ProgressBarWidget::Type::Sprites);
  bar->SetSteps(0);
  bar->SetSprites({"p0", "p1", "p2", "p3"});
  struct Sprite {
    float fill;
    const char* picture;
    float alpha;
  };
  // The fill times four sprites, rounded half to even, says how many are reached, and the last of
  // them is drawn: 0.5 gives 2 and so "p1". At 0.125 the product is 0.5, which rounds to 0, so the
  // picture is emptied and made transparent.
  for (const Sprite& c :
       {Sprite{0.1f, "", 0}, Sprite{0.5f, "p1", 1}, Sprite{1.f, "p3", 1}, Sprite{0.125f, "", 0}}) {
    SCOPED_TRACE(c.fill);
    bar->SetFillAmount(c.fill);
    EXPECT_EQ(image->OverrideSprite, c.picture);
    EXPECT_EQ(image->color.a, c.alpha);
  }
  // Without steps an addition is worth 0.1, and it builds on the exact fill of 0.125, not on the
  // rounded picture.
  bar->AddFill();
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.225f);
}

TEST_F(HudWidgetsTest, ResizeAndMaskedBarsFollowTheFill) {
  RectTransform* back = Element("Back", {400, 40});
  RectTransform* fill = Element("Fill", {400, 40}, &back->GetSceneObject());
  // With the pivot on the left edge, a change of width moves only the right edge, which the
  // comparison of the two x values below relies on.
  fill->SetPivot({0, 0.5f});
  auto* bar = back->GetSceneObject().AddComponent<ProgressBarWidget>();
  bar->SetType(ProgressBarWidget::Type::Resize);
  bar->SetTargetTransform(fill);
  bar->SetFillAmount(0.25f);
  FrameLoop::Frame(FRAME);  // starts: pinned to its pivot, then drawn
  EXPECT_FLOAT_EQ(fill->GetRect().width, 100);
  EXPECT_FLOAT_EQ(fill->GetRect().height, 40);
  EXPECT_FLOAT_EQ(fill->GetRect().x, back->GetRect().x);
  bar->SetFillSizing(ProgressBarWidget::FillSizing::Fixed);
  bar->SetMinWidth(50);
  bar->SetMaxWidth(250);
  EXPECT_FLOAT_EQ(fill->GetRect().width, 100);  // 50 + 0.25 × 200

  RectTransform* masked = Element("Masked", {200, 100});
  auto* mask = masked->GetSceneObject().AddComponent<RectMask2D>();
  auto* controller = masked->GetSceneObject().AddComponent<RectMask2DController>();
  controller->SetMask(mask);
  controller->SetSides(true, false, true, false);
  bar->SetType(ProgressBarWidget::Type::Masked);
  bar->SetMaskController(controller);
  FrameLoop::Frame(FRAME);  // the controller records the mask's size
  // A quarter of the 200 by 100 mask stays hidden, which is 50 across and 25 down; each goes to
  // one side of its axis.
  bar->OnProgressChange(0.75f);
  EXPECT_EQ(mask->Padding, (UiInsets{0, 0, 50, 25}));
  EXPECT_FLOAT_EQ(controller->GetValue(), 0.75f);
}

TEST_F(HudWidgetsTest, LoadingTextAddsOneLinePerTenthAndStopsAtTheLastMessage) {
  SceneObject& object = Element("Loading", {400, 40})->GetSceneObject();
  auto* image = object.AddComponent<Image>();
  auto* text = object.AddComponent<Text>();
  auto* filler = object.AddComponent<LoadingTextFiller>();
  filler->SetSource(0, image, nullptr);
  filler->SetTextField(text);
  filler->SetMessages({"one", "two", "three"});
  // 0.05 has not reached the first tenth, so no line is added yet.
  image->SetFillAmount(0.05f);
  FrameLoop::Frame(FRAME);
  EXPECT_EQ(text->GetText(), "");
  // The fill jumps past two tenths between frames, and one frame catches up with both. Each
  // message brings its own line break in front, hence the empty first line.
  image->SetFillAmount(0.25f);
  FrameLoop::Frame(FRAME);
  EXPECT_EQ(text->GetText(), "\none\ntwo");
  image->SetFillAmount(0.9f);
  FrameLoop::Frame(FRAME);
  EXPECT_EQ(text->GetText(), "\none\ntwo\nthree");
  // The counter follows the tenths and not the messages: it reaches 9 although there were only
  // three lines to add.
  EXPECT_EQ(filler->Counter(), 9);

  filler->SetSource(1, nullptr, nullptr);  // nothing to follow: it switches itself off
  FrameLoop::Frame(FRAME);
  EXPECT_FALSE(filler->Enabled());
}

TEST_F(HudWidgetsTest, ShieldColoursEachOfItsSprites) {
  SceneObject* node = SceneObject::Create("Shield");
  auto* shield = node->AddComponent<ShieldWidget>();
  shield->m_ShieldRenderer = node->AddComponent<SpriteRenderer>();
  shield->m_GlowRenderer = SceneObject::Create("Glow", node)->AddComponent<SpriteRenderer>();
  // Each colour goes to its own renderer with its alpha, so the half transparent glow must not
  // affect the shield.
  shield->SetColor(Color{1, 0, 0, 1}, Color{0, 0, 1, 0.5f});
  EXPECT_EQ(shield->m_ShieldRenderer->Color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(shield->m_GlowRenderer->Color, (Color{0, 0, 1, 0.5f}));
}

TEST_F(HudWidgetsTest, NumberTexts) {
  struct Case {
    float number;
    int precision;
    const char* text;
  };
  // Ties go to the even digit (2.5 gives 2, 3.5 gives 4), trailing zeros are dropped, precision 4
  // still yields three decimals, and a negative number that rounds to zero loses its sign.
  const Case decimals[] = {
      {2.5f, 0, "2"},  {1.23456f, 4, "1.235"}, {3.5f, 0, "4"},   {0.0005f, 4, "0.001"},      {-1.5f, 0, "-2"},
      {10.f, 2, "10"}, {-0.0004f, 4, "0"},     {0.1f, 5, "0.1"}, {123456.7f, 1, "123456.7"},
  };
  for (const Case& c : decimals) EXPECT_EQ(NumberFormat::Decimal(c.number, c.precision), c.text) << c.number;
  EXPECT_EQ(NumberFormat::Grouped(-1200), "-1,200");
  EXPECT_EQ(NumberFormat::Grouped(999), "999");
  // The smallest 64-bit value has no positive counterpart, so negating it before grouping the
  // digits would overflow.
  EXPECT_EQ(NumberFormat::Grouped(INT64_MIN), "-9,223,372,036,854,775,808");

  SceneObject& object = Element("Score", {200, 50})->GetSceneObject();
  auto* text = object.AddComponent<Text>();
  auto* rich = object.AddComponent<RichText>();
  auto* world = object.AddComponent<WorldText>();
  // One helper serves all three kinds of text component on its object, and each must receive the
  // same string.
  auto* helper = object.AddComponent<TextHelper>();
  int writes = 0;
  helper->OnSetText = [&] { ++writes; };
  // Setting the prefix alone does not call OnSetText; the count below is 1 after this call and two
  // equal numbers.
  helper->SetPrefix("x");
  helper->SetNumber(1234567);
  EXPECT_EQ(text->GetText(), "x1,234,567");
  EXPECT_EQ(rich->GetText(), "x1,234,567");
  EXPECT_EQ(world->Text, "x1,234,567");
  helper->SetNumber(1234567);  // nothing changes, nobody is told
  EXPECT_EQ(writes, 1);
  helper->SetSuffix("%");
  helper->SetText(2.5f, 0);
  EXPECT_EQ(text->GetText(), "x2%");
  // With this flag a zero empties the whole text, prefix and suffix included.
  helper->_clearZero = true;
  helper->SetNumber(0);
  EXPECT_EQ(text->GetText(), "");
}

TEST_F(HudWidgetsTest, CountingRunsAtRealTimeSpeedAndSignalsItsEnd) {
  SceneObject& object = Element("Score", {200, 50})->GetSceneObject();
  auto* text = object.AddComponent<Text>();
  auto* helper = object.AddComponent<TextHelper>();
  int completed = 0, finished = 0;
  std::vector<std::int64_t> ticks;
  helper->SIGNAL_ANIMATION_TEXT_COMPLETED.AddListener(Callback<>([&] { ++completed; }));
  // Gives the count a known start, since the animation is told only where to end.
  helper->SetNumber(0);
  Time::SetTimeScale(0.25f);  // a slowed game
  helper->SetNumberWithAnimation(
      60, 1.0f, 0, [&](std::int64_t n) { ticks.push_back(n); }, [&] { ++finished; });
  for (int i = 0; i < 30; ++i) FrameLoop::Frame(FRAME);
  std::int64_t halfway = helper->CurrentNumber();
  EXPECT_NEAR(double(halfway), 30, 1);  // half a real second: half way, time scale or not
  // One frame more than the second needs, so that rounding in the summed frame times cannot leave
  // the count just short of 60.
  for (int i = 0; i < 31; ++i) FrameLoop::Frame(FRAME);
  EXPECT_EQ(text->GetText(), "60");
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(ticks.back(), 60);
  // The reported numbers may repeat but never step back.
  EXPECT_TRUE(std::is_sorted(ticks.begin(), ticks.end()));

  // To the number already shown: at once.
  helper->SetNumberWithAnimation(60, 1.0f, 0, nullptr, [&] { ++finished; });
  EXPECT_EQ(finished, 2);
  // A delayed count that is stopped never starts.
  helper->SetNumberWithAnimation(100, 0.5f, 0.5f, nullptr, [&] { ++finished; });
  helper->StopTweeen();
  // 90 frames are 1.5 s, longer than the delay and the count together, so a count that survived
  // the stop would show by now. Its end callback must stay silent too.
  for (int i = 0; i < 90; ++i) FrameLoop::Frame(FRAME);
  EXPECT_EQ(text->GetText(), "60");
  EXPECT_EQ(finished, 2);

  helper->SetNumberWithAnimationFloat(0.f, 1.5f, 1, 0.5f, 0, nullptr, [&] { ++finished; });
  // The time scale is still 0.25. 40 frames are 0.67 s of real time, enough for the half second
  // count, but only 0.17 s of scaled time.
  for (int i = 0; i < 40; ++i) FrameLoop::Frame(FRAME);
  EXPECT_EQ(text->GetText(), "1.5");
  EXPECT_EQ(finished, 3);
}

}  // namespace
