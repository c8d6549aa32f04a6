/*
 * Feeds pointer presses, drags and typed text into UiInput and checks which control reacts and
 * whether the press is left to the game. A press is given to an owner when it goes down, and that
 * owner keeps it until the release, so most tests hinge on where the pointer first lands. Some
 * tests call UiInput directly to look between the steps; others use ScriptedUiInput, which finds
 * controls by path and performs whole clicks and drags. The fixture supplies one button and a
 * click count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UiTestArea.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScriptedUiInput.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"

using namespace Ostrel::Framework;
using Ostrel::Framework::Testing::UiTestArea;

namespace {

constexpr int FINGER = 1;

class UiInputTest : public UiTestArea {
 protected:
  void SetUp() override {
    UiTestArea::SetUp();
    clicks = 0;
    // The button covers x 100 to 300 and y 100 to 200, so (150, 150) hits it and (350, 150) misses
    // it.
    button = Element<Button>("Button", &Root(), {100, 100, 200, 100})->GetComponent<Button>();
    button->OnClick().AddListener(this, [this] { ++clicks; });
  }

 public:
  // A press and release at one point; true when the game would see the press.
  bool TapReachesGame(Vector2 at) {
    UiInput::PointerDown(FINGER, at);
    // Capture is read between press and release because the press decides the owner. The second
    // check makes sure that the release does not hand the pointer to the game in the same frame.
    bool game = !UiInput::IsPointerCaptured(FINGER);
    UiInput::PointerUp(FINGER, at);
    EXPECT_EQ(game, !UiInput::IsPointerCaptured(FINGER)) << "the release frame keeps the owner";
    return game;
  }

  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(UiInputTest, PressOnButtonClicksItAndNeverReachesTheGame) {
  EXPECT_FALSE(TapReachesGame({150, 150}));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(TapReachesGame({350, 150}));  // beside it
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(UiInput::IsPointerOverUi({350, 150}));
}

TEST_F(UiInputTest, PressStateAndReleaseElsewhere) {
  UiInput::PointerDown(FINGER, {150, 150});
  EXPECT_TRUE(button->IsPressed());
  UiInput::PointerMove(FINGER, {600, 600});
  UiInput::PointerUp(FINGER, {600, 600});  // let go away from the button: no click
  EXPECT_FALSE(button->IsPressed());
  EXPECT_EQ(clicks, 0);
}

// A press that lands on no control belongs to the game for good: passing over the button later
// neither captures the pointer nor presses the button.
TEST_F(UiInputTest, DragThatBeganOnTheBoardNeverClicksAButton) {
  UiInput::PointerDown(FINGER, {600, 600});
  EXPECT_FALSE(UiInput::IsPointerCaptured(FINGER));
  UiInput::PointerMove(FINGER, {150, 150});
  EXPECT_FALSE(UiInput::IsPointerCaptured(FINGER));
  UiInput::PointerUp(FINGER, {150, 150});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->IsPressed());
}

TEST_F(UiInputTest, TopmostCatcherWinsAndLockedControlsSwallow) {
  struct Case {
    const char* name;
    // A plain function pointer cannot hold captures, so the lambdas get the test passed in and
    // reach the button and root through it.
    void (*arrange)(UiInputTest&);
    bool clicked;
    bool reachesGame;
  };
  const Case cases[] = {
      {"not interactable: swallowed, no click", [](UiInputTest& t) { t.button->Interactable = false; }, false,
       false},
      {"group not interactable",
       [](UiInputTest& t) { t.Root().AddComponent<CanvasGroup>()->Interactable = false; }, false, false},
      {"panel drawn over it",
       [](UiInputTest& t) {
         t.Element("Panel", &t.Root(), {0, 0, 500, 500});
       },
       false, false},
      {"full-area blocker",
       [](UiInputTest& t) {
         // Alpha 0 makes the blocker invisible but does not stop it from catching presses; that is
         // up to RaycastTarget.
         t.Element("Blocker", &t.Root(), {0, 0, 1000, 2000})->GetComponent<Image>()->color.a = 0;
       },
       false, false},
      {"panel drawn under it",
       [](UiInputTest& t) {
         t.Element("Panel", &t.Root(), {0, 0, 500, 500})->SetAsFirstSibling();
       },
       true, false},
      {"panel that ignores the pointer",
       [](UiInputTest& t) {
         t.Element("Panel", &t.Root(), {0, 0, 500, 500})->GetComponent<Image>()->RaycastTarget = false;
       },
       true, false},
      {"group that lets rays through",
       [](UiInputTest& t) { t.Root().AddComponent<CanvasGroup>()->BlocksRaycasts = false; }, false, true},
      {"display area of higher order on top",
       [](UiInputTest& t) {
         DisplayArea* over = DisplayArea::Create("Over", {1000, 2000}, 5);
         t.Element("Cover", &over->GetSceneObject(), {0, 0, 1000, 2000});
       },
       false, false},
      {"masked away",
       [](UiInputTest& t) {
         // The padding of 180 is at the bottom, so the mask starts at y 180 and cuts off the part
         // of the button around 150. The press finds nothing there and goes to the game.
         t.Root().AddComponent<RectMask2D>()->Padding = {0, 180, 0, 0};
       },
       false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cases add components and objects that would spill into the next one, so the fixture is
    // rebuilt by hand. SetUp also renews the button pointer and sets clicks back to 0.
    TearDown();
    SetUp();
    c.arrange(*this);
    bool game = TapReachesGame({150, 150});
    EXPECT_EQ(clicks == 1, c.clicked);
    EXPECT_EQ(game, c.reachesGame);
  }
}

TEST_F(UiInputTest, ListenersAreAddedAndRemovedByIdentity) {
  int other = 0;
  int key = 0;
  button->OnClick().AddListener(&key, [&] { ++other; });
  // The first listener for an identity wins and the second is dropped, so a click adds 1 and not
  // 100. The count of 2 includes the fixture's own listener.
  button->OnClick().AddListener(&key, [&] { other += 100; });  // same identity: kept once
  EXPECT_EQ(button->OnClick().Count(), 2u);
  ASSERT_TRUE(ScriptedUiInput::Click("Ui/Button"));
  EXPECT_EQ(other, 1);
  button->OnClick().RemoveListener(&key);
  ASSERT_TRUE(ScriptedUiInput::Click("Ui/Button"));
  EXPECT_EQ(other, 1);
  EXPECT_EQ(clicks, 2);

  // A handler may take itself off while the event runs.
  button->OnClick().AddListener(&key, [&] {
    ++other;
    // Removal during the event must not upset the call in progress or skip the fixture's listener:
    // other rises once more, to 2, while clicks rises for both events, to 4.
    button->OnClick().RemoveListener(&key);
  });
  ScriptedUiInput::Click("Ui/Button");
  ScriptedUiInput::Click("Ui/Button");
  EXPECT_EQ(other, 2);
  EXPECT_EQ(clicks, 4);
}

TEST_F(UiInputTest, ScriptedClickByPathReportsWhetherTheControlWasReached) {
  EXPECT_TRUE(ScriptedUiInput::Click("Ui/Button"));
  EXPECT_FALSE(ScriptedUiInput::Click("Ui/Missing"));
  Element("Cover", &Root(), {0, 0, 1000, 2000});
  // The button exists, but the cover catches the press, so the script reports failure just as a
  // player's click would fail.
  EXPECT_FALSE(ScriptedUiInput::Click("Ui/Button"));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiInputTest, ControlsAreFoundByNameAmongActiveObjects) {
  SceneObject& panel = *Element("Panel", &Root(), {0, 0, 100, 100});
  Element("Deep", &panel, {0, 0, 50, 50});
  EXPECT_EQ(ScriptedUiInput::PathOfNamed("Button"), "Ui/Button");
  EXPECT_EQ(ScriptedUiInput::PathOfNamed("Deep"), "Ui/Panel/Deep");
  panel.SetActive(false);
  // Deep itself is still switched on; its inactive parent is enough to hide it, and the result is
  // an empty path.
  EXPECT_EQ(ScriptedUiInput::PathOfNamed("Deep"), "");
  EXPECT_EQ(ScriptedUiInput::PathOfNamed("Missing"), "");
}

TEST_F(UiInputTest, SliderFollowsPressAndDragWithinItsRange) {
  auto* slider = Element<Slider>("Slider", &Root(), {100, 1000, 400, 50})->GetComponent<Slider>();
  std::vector<float> seen;
  slider->OnValueChanged().AddListener(this, [&](float v) { seen.push_back(v); });
  // The listener has to be in place before this call, which lifts the value from below the range
  // to 1 and so gives the first notification checked further down.
  slider->SetMinValue(1);
  slider->SetMaxValue(5);
  EXPECT_EQ(slider->Value(), 1);
  slider->SetWholeNumbers(true);

  // The track runs from x 100 to 500. Ending at 430 is 330 / 400 = 0.825 of the way, which is 1 +
  // 0.825 × 4 = 4.3.
  ScriptedUiInput::Drag({200, 1025}, {430, 1025});  // 0.25 → 0.825 of the way
  EXPECT_EQ(slider->Value(), 4);                    // 4.3 rounded
  EXPECT_FALSE(slider->IsPressed());
  UiInput::PointerDown(FINGER, {450, 1025});
  UiInput::PointerMove(FINGER, {2000, 1025});  // far past the end
  UiInput::PointerUp(FINGER, {2000, 1025});
  EXPECT_EQ(slider->Value(), 5);
  slider->SetValue(-3);
  EXPECT_EQ(slider->Value(), 1);
  slider->SetValueWithoutNotify(3);
  EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.5f);
  EXPECT_EQ(seen.front(), 1);  // the minimum pulled the value up
  // This is the 1 from SetValue(-3), held to the minimum; the later 3 was set without notifying
  // and is not in the list.
  EXPECT_EQ(seen.back(), 1);
  for (float v : seen) EXPECT_EQ(v, std::round(v));

  slider->Interactable = false;
  ScriptedUiInput::Drag({110, 1025}, {120, 1025});
  EXPECT_EQ(slider->Value(), 3);
}

TEST_F(UiInputTest, DropdownOpensChoosesAndClosesOnAPressOutside) {
  auto* dropdown = Element<Dropdown>("Dropdown", &Root(), {500, 1500, 300, 100})->GetComponent<Dropdown>();
  dropdown->Options = {"English", "Deutsch", "Français"};
  std::vector<int> seen;
  dropdown->OnValueChanged().AddListener(this, [&](int v) { seen.push_back(v); });

  ASSERT_TRUE(ScriptedUiInput::Click("Ui/Dropdown"));
  EXPECT_TRUE(dropdown->IsExpanded());
  // Items have a place to press once the list is open, so the click on the dropdown has to come
  // first.
  ScriptedUiInput::ClickAt(dropdown->ItemRect(2).Center());
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(dropdown->Value(), 2);
  EXPECT_EQ(dropdown->CaptionText(), "Français");

  // The open list lies over the button: a press there only closes the list.
  ScriptedUiInput::Click("Ui/Dropdown");
  // The press that closes the list is used up by it: the button below gets no click, the game does
  // not see it, and the value does not change.
  EXPECT_FALSE(TapReachesGame({150, 150}));
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(seen, (std::vector<int>{2}));
  // An index beyond the three options leaves the value at the last one, 2.
  dropdown->SetValue(7);
  EXPECT_EQ(dropdown->Value(), 2);
}

TEST_F(UiInputTest, ScrollViewDragsItsContentAndTakesOverDragsFromButtons) {
  SceneObject* view = Element<ScrollRect>("Scroll", &Root(), {0, 1000, 500, 400});
  auto* scroll = view->GetComponent<ScrollRect>();
  RectTransform* content = CreateUiObject("Content", view);
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  content->SetOffsetMin({0, -1200});
  content->SetOffsetMax({0, 0});
  scroll->Content = content;
  auto* item = Element<Button>("Item", &content->GetSceneObject(), {0, 0, 500, 100})->GetComponent<Button>();
  int itemClicks = 0;
  item->OnClick().AddListener(this, [&] { ++itemClicks; });
  // Anchoring the item to the content's top left makes it scroll along. It starts at y 1300 to
  // 1400, at the top of the view.
  item->GetSceneObject().GetComponent<RectTransform>()->SetAnchors({0, 1}, {0, 1});
  item->GetSceneObject().GetComponent<RectTransform>()->SetOffsetMin({0, -100});
  item->GetSceneObject().GetComponent<RectTransform>()->SetOffsetMax({500, 0});

  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
  // The content is 1200 high in a view of 400, which leaves 800 to scroll, so 200 takes the
  // position from 1 to 0.75. The scroll view takes over the drag, and the item gets no click.
  ScriptedUiInput::Drag({250, 1350}, {250, 1550});  // starts on the item, drags up by 200 of 800
  EXPECT_EQ(itemClicks, 0);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.75f, 1e-4f);
  scroll->SetVerticalNormalizedPosition(-1);
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);
  EXPECT_FLOAT_EQ(content->GetRect().y, 1000);  // content bottom on the view's bottom
  // At position 0 the item lies at y 2100, far above the view, so it has to be scrolled back
  // before it can be clicked.
  scroll->SetVerticalNormalizedPosition(1);
  ASSERT_TRUE(ScriptedUiInput::Click("Ui/Scroll/Content/Item"));
  EXPECT_EQ(itemClicks, 1);
}

TEST_F(UiInputTest, InputFieldTakesTypedTextWhileFocused) {
  auto* field = Element<InputField>("Field", &Root(), {100, 500, 600, 100})->GetComponent<InputField>();
  field->CharacterLimit = 5;
  std::vector<std::string> ended;
  field->OnEndEdit().AddListener(this, [&](const std::string& text) { ended.push_back(text); });

  UiInput::TypeText("ignored");
  EXPECT_EQ(field->GetText(), "");
  ASSERT_TRUE(ScriptedUiInput::Click("Ui/Field"));
  EXPECT_TRUE(field->IsFocused());
  UiInput::TypeText("ab\xC3\xA9\xC3\xA9");  // "abéé": 6 bytes, cut before the split character
  EXPECT_EQ(field->GetText(), "ab\xC3\xA9");
  // Backspace takes away the whole two-byte character, not just its last byte.
  UiInput::Backspace();
  EXPECT_EQ(field->GetText(), "ab");
  // Losing focus is what reports the text, once, and typing after that no longer reaches the
  // field.
  TapReachesGame({900, 1900});  // a press elsewhere ends the edit
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"ab"}));
  UiInput::TypeText("x");
  EXPECT_EQ(field->GetText(), "ab");
}

}  // namespace
