/*
 * Takes the life id from a component or scene object so that its existence can be checked later
 * without touching it; null and plain objects stay untracked and count as alive.
 */
#include "core/ObjectLife.h"

#include "platform/objects/Component.h"
#include "platform/objects/SceneObject.h"

namespace Ostrel::Framework {

ObjectLife ObjectLife::Of(const Object* object) {
  ObjectLife life;
  if (auto* component = dynamic_cast<const Component*>(object)) {
    life.m_Id = component->GetLifeId();
    life.m_Tracked = true;
  } else if (auto* sceneObject = dynamic_cast<const SceneObject*>(object)) {
    life.m_Id = sceneObject->GetLifeId();
    life.m_Tracked = true;
  }
  return life;
}

}  // namespace Ostrel::Framework
