/*
 * Lets an object report its keys to a temporary sink and hands the list over once the first key
 * proves to be the object's runtime class.
 */
#include "core/KeyCollector.h"

#include <stdexcept>
#include <string>

namespace Ostrel::Framework {

void KeyCollector::Add(TypeKey key, void* pointer) {
  for (auto& [k, p] : m_Keys)
    if (k == key) return;  // reached again through a second path (shared interface)
  m_Keys.emplace_back(key, pointer);
}

std::vector<std::pair<TypeKey, void*>> KeyCollector::Collect(Object& object, bool includeSelf) {
  KeyCollector collector;
  object.VisitKeys(collector, true);
  // A class without its own declaration runs an inherited visit, so the first key names an
  // ancestor instead of typeid(object).
  if (collector.m_Keys.empty() || collector.m_Keys.front().first != TypeKey(typeid(object)))
    throw std::logic_error(std::string("class ") + typeid(object).name() +
                           " is registered in a locator but does not declare OSTREL_KEYS");
  if (!includeSelf) collector.m_Keys.erase(collector.m_Keys.begin());
  return std::move(collector.m_Keys);
}

}  // namespace Ostrel::Framework
