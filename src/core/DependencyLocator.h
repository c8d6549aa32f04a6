#pragma once
// The locator: a map from type key to the registrations made under it, in registration order.
// Registering an object adds one entry under each of its keys; nothing is de-duplicated, so an
// object registered twice is listed twice. Every key chain ends at Object, so GetAll<Object>()
// lists every registration in order (used to copy one locator's objects into another).
//
// A registered scene object or component that has since been destroyed reads as nullptr from Get
// and is left out of GetAll: the entry stays, but the pointer is never handed out again.

#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/DependencyDescriptor.h"
#include "core/ILocator.h"
#include "core/KeyCollector.h"
#include "core/ObjectLife.h"

namespace Ostrel::Framework {

template <class TDependencyBase>
class DependencyLocator : public ILocator<TDependencyBase> {
 public:
  // With registerDependenciesSelf false an object is found under its bases and interfaces but not
  // under its own class.
  explicit DependencyLocator(bool registerDependenciesSelf)
      : m_RegisterDependenciesSelf(registerDependenciesSelf) {}

  void Register(TDependencyBase* dependency) override {
    Object* object = ToObject(dependency);
    ObjectLife life = ObjectLife::Of(object);
    for (auto& [key, pointer] : KeyCollector::Collect(*object, m_RegisterDependenciesSelf))
      m_DependencyMap[key].push_back(Entry{DependencyDescriptor<TDependencyBase>(dependency), pointer, life});
  }

  void Register(std::span<TDependencyBase* const> dependencies) override {
    for (TDependencyBase* dependency : dependencies) Register(dependency);
  }

 protected:
  bool HasKey(TypeKey key) const override { return m_DependencyMap.contains(key); }

  void* FindFirst(TypeKey key) const override {
    auto it = m_DependencyMap.find(key);
    if (it == m_DependencyMap.end() || it->second.empty()) return nullptr;
    const Entry& first = it->second.front();
    return first.Life.Alive() ? first.Pointer : nullptr;
  }

  std::vector<void*> FindAll(TypeKey key) const override {
    std::vector<void*> all;
    auto it = m_DependencyMap.find(key);
    if (it == m_DependencyMap.end()) return all;
    all.reserve(it->second.size());
    for (const Entry& entry : it->second)
      if (entry.Life.Alive()) all.push_back(entry.Pointer);
    return all;
  }

 private:
  struct Entry {
    DependencyDescriptor<TDependencyBase> Descriptor;
    void* Pointer;  // the object converted to the key's type
    ObjectLife Life;
  };

  static Object* ToObject(TDependencyBase* dependency) {
    if (!dependency) throw std::invalid_argument("cannot register a null dependency in a locator");
    Object* object = nullptr;
    if constexpr (std::is_base_of_v<Object, TDependencyBase>)
      object = dependency;
    else
      object = dynamic_cast<Object*>(dependency);  // registrations of an interface base; not on lookup
    if (!object) throw std::invalid_argument("a locator can only hold objects derived from Object");
    return object;
  }

  std::unordered_map<TypeKey, std::vector<Entry>> m_DependencyMap;
  bool m_RegisterDependenciesSelf;
};

}  // namespace Ostrel::Framework
