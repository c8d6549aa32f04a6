#pragma once
// One registration entry of a locator: the registered object and an optional name.

#include <string>

namespace Ostrel::Framework {

template <class TDependencyBase>
struct DependencyDescriptor {
  TDependencyBase* Instance = nullptr;
  // Registration never names an entry today; kept so named registration can come without a format change.
  std::string Name;

  DependencyDescriptor(TDependencyBase* instance)
      : Instance(instance) {}  // NOLINT: an object is a descriptor
  DependencyDescriptor(TDependencyBase* instance, std::string name)
      : Instance(instance), Name(std::move(name)) {}

  bool HasName() const { return !Name.empty(); }
};

}  // namespace Ostrel::Framework
