#pragma once
// Tells the player what a boost costs: a free credit (with how many are left) or a rewarded video.

#include <vector>

#include "platform/objects/Component.h"
#include "platform/objects/ObjectRef.h"
#include "platform/objects/SceneObject.h"
#include "platform/ui/Text.h"

namespace Ostrel::Game {

class FreeOrAdIndicator final : public Framework::Component {
  OSTREL_KEYS(FreeOrAdIndicator, Framework::Component)

 public:
  // Editor-set; the two lists may be empty.
  Framework::ObjectRef<Framework::SceneObject> m_AdIcon;
  Framework::ObjectRef<Framework::SceneObject> m_FreeIcon;
  Framework::ObjectRef<Framework::Text> m_FreeCount;
  std::vector<Framework::ObjectRef<Framework::SceneObject>> m_AdOnlyObjects;
  std::vector<Framework::ObjectRef<Framework::SceneObject>> m_FreeOnlyObjects;

  // Free when freeCount > 0, otherwise an advertisement.
  void Setup(int freeCount);
};

}  // namespace Ostrel::Game
