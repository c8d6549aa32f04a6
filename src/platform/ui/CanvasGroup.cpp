/*
 * Climbs from an object through its parents and combines the enabled groups met on the way.
 * Nothing is cached, so a changed group counts from the next call.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/objects/SceneObject.h"

namespace Ostrel::Framework {

// Alpha 0.5 on a panel and 0.5 on its parent give 0.25; a null object gives 1.
float CanvasGroup::EffectiveAlpha(const SceneObject* object) {
  float alpha = 1;
  for (; object; object = object->Parent())
    for (auto* group : object->GetComponents<CanvasGroup>())
      if (group->Enabled()) alpha *= group->Alpha;
  return alpha;
}

bool CanvasGroup::AllowsInteraction(const SceneObject* object) {
  for (; object; object = object->Parent())
    for (auto* group : object->GetComponents<CanvasGroup>())
      if (group->Enabled() && !group->Interactable) return false;
  return true;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject* object) {
  for (; object; object = object->Parent())
    for (auto* group : object->GetComponents<CanvasGroup>())
      if (group->Enabled() && !group->BlocksRaycasts) return false;
  return true;
}

}  // namespace Ostrel::Framework
