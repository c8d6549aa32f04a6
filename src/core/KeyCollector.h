#pragma once
// Gathers the keys of one object for one registration: each key once, in the order the class
// declares them (own class, base chain up to Object, interfaces).

#include <utility>
#include <vector>

#include "platform/objects/Object.h"

namespace Ostrel::Framework {

class KeyCollector final : public KeySink {
 public:
  // Throws std::logic_error when the object's class does not declare its keys (it would silently
  // be found only under an ancestor's keys).
  static std::vector<std::pair<TypeKey, void*>> Collect(Object& object, bool includeSelf);

  void Add(TypeKey key, void* pointer) override;

 private:
  std::vector<std::pair<TypeKey, void*>> m_Keys;
};

}  // namespace Ostrel::Framework
