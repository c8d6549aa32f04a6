#pragma once
// Whether a registered object still exists. Scene objects and components can be destroyed while a
// locator or manager still lists them; those entries then read as null instead of dangling. Plain
// objects are kept alive by their owner for as long as they are registered.

#include "platform/objects/Object.h"
#include "platform/objects/ObjectRef.h"

namespace Ostrel::Framework {

class ObjectLife {
 public:
  ObjectLife() = default;
  static ObjectLife Of(const Object* object);

  bool Alive() const { return !m_Tracked || LifeRegistry::IsAlive(m_Id); }

 private:
  LifeId m_Id;
  bool m_Tracked = false;
};

}  // namespace Ostrel::Framework
