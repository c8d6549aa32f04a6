/*
 * Checks how rectangles are laid out inside a UI area whose y axis points up, and what that area
 * then hands over for drawing. Elements are created under the root from UiTestArea, changed
 * through their RectTransform, and read back with GetRect or CollectDrawItems. Changes take effect
 * without a further Layout call, so the reads can follow directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestArea.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/SafeAreaFitter.h"
#include "platform/ui/Text.h"

using namespace Ostrel::Framework;
using Ostrel::Framework::Testing::UiTestArea;

namespace {

// Counts size notifications, so a test can tell an element that was laid out anew from one whose
// size really changed.
class SizeListener final : public Component, public IRectDimensionsListener {
  OSTREL_KEYS(SizeListener, Component)
 public:
  void OnRectTransformDimensionsChange() override { ++calls; }
  int calls = 0;
};

using LayoutTest = UiTestArea;

TEST_F(LayoutTest, AnchorsOffsetsAndPivotPlaceTheRectangle) {
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, offsetMin, offsetMax;
    UiRect expected;  // inside a parent at (100, 200) of 400 × 800
  };
  // The parent spans (100, 200) to (500, 1000), and offsets are measured from the anchor points.
  // For the stretch case the corner is (100 + 10, 200 + 20) and the size is 400 - 10 - 30 by 800 -
  // 20 - 40.
  const Case cases[] = {
      {"point at centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {-50, -25}, {50, 25}, {250, 575, 100, 50}},
      {"stretch with margins", {0, 0}, {1, 1}, {10, 20}, {-30, -40}, {110, 220, 360, 740}},
      {"top strip", {0, 1}, {1, 1}, {0, -100}, {0, 0}, {100, 900, 400, 100}},
      {"lower-left point", {0, 0}, {0, 0}, {5, 5}, {15, 25}, {105, 205, 10, 20}},
  };
  RectTransform* parent = CreateUiObject("Parent", &Root());
  parent->SetAnchors({0, 0}, {0, 0});
  parent->SetOffsetMin({100, 200});
  parent->SetOffsetMax({500, 1000});
  RectTransform* child = CreateUiObject("Child", &parent->GetSceneObject());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    child->SetAnchors(c.anchorMin, c.anchorMax);
    child->SetOffsetMin(c.offsetMin);
    child->SetOffsetMax(c.offsetMax);
    EXPECT_EQ(child->GetRect(), c.expected);
  }

  // The pivot stays put when the size changes.
  child->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  child->SetPivot({0, 1});
  child->SetOffsetMin({0, -100});
  child->SetOffsetMax({200, 0});
  // The pivot is the top left corner, at the parent's centre (300, 600). Shrinking the height to
  // 40 therefore moves the bottom edge up to 560 and leaves the top alone.
  child->SetSizeDelta({50, 40});
  EXPECT_EQ(child->GetRect(), (UiRect{300, 560, 50, 40}));
  EXPECT_EQ(child->AnchoredPosition(), (Vector2{0, 0}));
  child->SetAnchoredPosition({10, -10});
  EXPECT_EQ(child->GetRect(), (UiRect{310, 550, 50, 40}));

  // A size on one axis with stretched anchors accounts for the parent's span.
  child->SetAnchors({0, 0}, {1, 0});
  child->SetPivot({0.5f, 0});
  child->SetOffsetMin({0, 0});
  child->SetOffsetMax({0, 30});
  // The anchors span the parent's 400, so a width of 300 is stored as -100 relative to them. With
  // the pivot in the middle, 50 is lost on either side and x becomes 150.
  child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
  EXPECT_EQ(child->GetRect(), (UiRect{150, 200, 300, 30}));
  child->StretchToParent();
  EXPECT_EQ(child->GetRect(), parent->GetRect());

  // Pinning keeps the rectangle where it is.
  child->SetOffsetMin({10, 10});
  UiRect before = child->GetRect();
  child->PinAnchorsToPivot();
  EXPECT_EQ(child->AnchorMin(), child->AnchorMax());
  EXPECT_EQ(child->GetRect(), before);
}

TEST_F(LayoutTest, AreaSizeAndSafeInsetsRelayoutAndNotifyChangedSizesOnly) {
  RectTransform* panel = CreateUiObject("Panel", &Root());
  panel->StretchToParent();
  auto* panelListener = panel->GetSceneObject().AddComponent<SizeListener>();
  RectTransform* fixed = CreateUiObject("Fixed", &panel->GetSceneObject());
  auto* fixedListener = fixed->GetSceneObject().AddComponent<SizeListener>();
  RectTransform* safe = CreateUiObject("Safe", &Root());
  safe->GetSceneObject().AddComponent<SafeAreaFitter>();
  area->Layout();
  // Setting up the elements may already have notified the listeners, so counting starts from here.
  panelListener->calls = fixedListener->calls = 0;

  area->SetSize({800, 1600});
  EXPECT_EQ(panel->GetRect(), (UiRect{0, 0, 800, 1600}));
  EXPECT_EQ(panelListener->calls, 1);
  EXPECT_EQ(fixedListener->calls, 0);  // a fixed-size element keeps its size
  EXPECT_EQ(safe->GetRect(), (UiRect{0, 0, 800, 1600}));

  area->SetSafeAreaInsets({10, 40, 20, 80});
  // The insets run left, bottom, right, top: the width is 800 - 10 - 20 and the height 1600 - 40 -
  // 80.
  EXPECT_EQ(safe->GetRect(), (UiRect{10, 40, 770, 1480}));
  EXPECT_EQ(panelListener->calls, 1);
  area->SetSize({800, 1600});  // no change, no pass
  EXPECT_EQ(panelListener->calls, 1);
}

TEST_F(LayoutTest, DrawOrderFollowsChildOrderWithGroupAlphaAndMaskClip) {
  SceneObject* back = Element("Back", &Root(), {0, 0, 1000, 2000});
  SceneObject* panel = Element("Panel", &Root(), {100, 100, 400, 400});
  panel->AddComponent<CanvasGroup>()->Alpha = 0.5f;
  panel->AddComponent<RectMask2D>()->Padding = {10, 20, 30, 40};
  SceneObject* inner = Element("Inner", panel, {0, 0, 50, 50});
  inner->GetComponent<Image>()->color.a = 0.5f;
  inner->AddComponent<CanvasGroup>()->Alpha = 0.5f;
  auto* label = inner->AddComponent<Text>();
  label->Maskable = false;
  SceneObject* hidden = Element("Hidden", &Root(), {0, 0, 10, 10});
  hidden->SetActive(false);

  std::vector<UiDrawItem> items;
  area->CollectDrawItems(items);
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].graphic, back->GetComponent<Image>());
  EXPECT_EQ(items[1].graphic, panel->GetComponent<Image>());
  EXPECT_FLOAT_EQ(items[1].alpha, 0.5f);
  EXPECT_TRUE(items[1].clipped);
  // The padding shrinks the panel's own rectangle, and the mask clips the panel's image as well as
  // its children: 400 - 10 - 30 wide and 400 - 20 - 40 high.
  EXPECT_EQ(items[1].clip, (UiRect{110, 120, 360, 340}));
  EXPECT_EQ(items[2].graphic, inner->GetComponent<Image>());
  EXPECT_FLOAT_EQ(items[2].alpha, 0.125f);  // colour 0.5 × group 0.5 × group 0.5
  EXPECT_EQ(items[3].graphic, label);
  EXPECT_FALSE(items[3].clipped);

  // Moving the panel to the front of the sibling list draws it first, so beneath the others, and
  // its children move with it.
  panel->SetAsFirstSibling();
  items.clear();
  area->CollectDrawItems(items);
  EXPECT_EQ(items[0].graphic, panel->GetComponent<Image>());
  EXPECT_EQ(items.back().graphic, back->GetComponent<Image>());
}

}  // namespace
