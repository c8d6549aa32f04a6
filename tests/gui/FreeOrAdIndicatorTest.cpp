/*
 * Checks that an indicator switches between its free and its ad objects by the number of credits
 * passed to Setup. The objects are wired by hand to the indicator's fields, without a dialog
 * around them.
 */
#include "gui/FreeOrAdIndicator.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/objects/Scene.h"
#include "platform/objects/SceneObject.h"

namespace Ostrel::Game {
namespace {

using Framework::SceneObject;

TEST(FreeOrAdIndicatorTest, ShowsTheFreeSideOnlyWithCreditsLeft) {
  SceneObject* root = SceneObject::Create("Indicator");
  auto* indicator = root->AddComponent<FreeOrAdIndicator>();
  SceneObject* ad = SceneObject::Create("Ad", root);
  SceneObject* free = SceneObject::Create("Free", root);
  SceneObject* adOnly = SceneObject::Create("AdOnly", root);
  SceneObject* freeOnly[] = {SceneObject::Create("FreeOnlyA", root), SceneObject::Create("FreeOnlyB", root)};
  indicator->m_AdIcon = ad;
  indicator->m_FreeIcon = free;
  indicator->m_FreeCount = SceneObject::Create("Count", root)->AddComponent<Framework::Text>();
  indicator->m_AdOnlyObjects = {adOnly};
  indicator->m_FreeOnlyObjects = {freeOnly[0], freeOnly[1]};

  struct Case {
    int freeCount;
    bool free;
  };
  // The cases alternate, so each side is switched on and off again. Zero and -1 both count as no
  // credit, yet the number is written in either state, even on the hidden side.
  for (Case c : {Case{2, true}, Case{0, false}, Case{1, true}, Case{-1, false}}) {
    SCOPED_TRACE(c.freeCount);
    indicator->Setup(c.freeCount);
    EXPECT_EQ(free->ActiveSelf(), c.free);
    EXPECT_EQ(freeOnly[0]->ActiveSelf(), c.free);
    EXPECT_EQ(freeOnly[1]->ActiveSelf(), c.free);
    EXPECT_EQ(ad->ActiveSelf(), !c.free);
    EXPECT_EQ(adOnly->ActiveSelf(), !c.free);
    EXPECT_EQ(indicator->m_FreeCount->GetText(), std::to_string(c.freeCount));
  }

  // There is no fixture to clear the scene, so the test removes its objects itself.
  Framework::SceneManager::Reset();
}

}  // namespace
}  // namespace Ostrel::Game
