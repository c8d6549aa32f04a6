#pragma once
// Drives the lifecycle of an ordered list of dependencies. Owners call, once each and in order:
// Register (the whole list), Initialize, Start, OnUpdate every frame, Deinitialize.

#include <span>

namespace Ostrel::Framework {

template <class TDependencyBase>
class IDependencyManager {
 public:
  virtual ~IDependencyManager() = default;

  // Non-virtual so that a manager that is also a locator keeps two distinct Register operations:
  // this one makes the objects dependencies; ILocator::Register only makes them findable.
  void Register(std::span<TDependencyBase* const> dependencies) { RegisterDependencies(dependencies); }
  virtual void Initialize() = 0;
  virtual void Start() = 0;
  virtual void OnUpdate() = 0;
  virtual void Deinitialize() = 0;

 protected:
  virtual void RegisterDependencies(std::span<TDependencyBase* const> dependencies) = 0;
};

}  // namespace Ostrel::Framework
