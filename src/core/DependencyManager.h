#pragma once
// The manager of an ordered list of dependencies, and the locator they find each other in.
//
// Register(list) makes the objects dependencies and registers them all before any is initialised,
// so an Initialize can look up every sibling. Objects registered through the ILocator side only
// become findable; this manager never drives them.
//
// Deinitialize goes in initialisation order (first initialised, first de-initialised), skips
// entries that no longer exist, and keeps the type map: Get still finds the old objects afterwards.
// Nothing is caught: an exception from a dependency leaves the pass at once and propagates; a
// dependency whose Initialize throws is not counted as initialised.

#include <span>
#include <vector>

#include "core/DependencyLocator.h"
#include "core/IDependencyManager.h"
#include "core/IInitializable.h"
#include "core/IStarteable.h"
#include "core/IUpdateable.h"
#include "core/ObjectLife.h"

namespace Ostrel::Framework {

template <class TDependencyBase, class TContext>
class DependencyManager : public DependencyLocator<TDependencyBase>,
                          public virtual IDependencyManager<TDependencyBase> {
 public:
  // The context is not owned and must outlive the manager's Deinitialize.
  DependencyManager(TContext& context, bool registerDependenciesSelf)
      : DependencyLocator<TDependencyBase>(registerDependenciesSelf), m_Context(&context) {}

  // On the manager itself, Register means the dependency list; reach the locator-only form through
  // ILocator.
  using IDependencyManager<TDependencyBase>::Register;

  void Initialize() override {
    for (TDependencyBase* dependency : m_Dependencies) {
      if (auto* initializable = dynamic_cast<IInitializable<TContext>*>(dependency)) {
        initializable->Initialize(*m_Context);
        m_Initializable.push_back({initializable, LifeOf(dependency)});
      }
      if (auto* updateable = dynamic_cast<IUpdateable*>(dependency))
        m_Updateable.push_back({updateable, LifeOf(dependency)});
      if (auto* starteable = dynamic_cast<IStarteable*>(dependency)) AddStarteable(starteable);
      OnDependencyInitialize(dependency);
    }
    OnDependenciesInitialized();
  }

  void Start() override {
    for (auto& [starteable, life] : m_Starteable)
      if (life.Alive()) starteable->OnStart();
  }

  void OnUpdate() override {
    for (auto& [updateable, life] : m_Updateable)
      if (life.Alive()) updateable->OnUpdate();
  }

  void Deinitialize() override {
    for (auto& [initializable, life] : m_Initializable)
      if (life.Alive()) initializable->DeInitialize();
    m_Dependencies.clear();
    m_Updateable.clear();
    m_Initializable.clear();
    OnDeinitialize();
  }

 protected:
  // A driven dependency and whether it still exists (destroyed components are skipped).
  template <class T>
  struct Tracked {
    T* Item;
    ObjectLife Life;
  };

  void RegisterDependencies(std::span<TDependencyBase* const> dependencies) override {
    m_Dependencies.insert(m_Dependencies.end(), dependencies.begin(), dependencies.end());
    for (TDependencyBase* dependency : dependencies) DependencyLocator<TDependencyBase>::Register(dependency);
  }

  // Hooks for derived managers, called in the order of Initialize and Deinitialize.
  virtual void AddStarteable(IStarteable* dependencyStarteable) {
    m_Starteable.push_back({dependencyStarteable, LifeOf(dependencyStarteable)});
  }
  virtual void OnDependencyInitialize(TDependencyBase* /*dependency*/) {}
  virtual void OnDependenciesInitialized() {}
  virtual void OnDeinitialize() {}

  TContext& Context() const { return *m_Context; }

  std::vector<TDependencyBase*> m_Dependencies;
  std::vector<Tracked<IInitializable<TContext>>> m_Initializable;
  std::vector<Tracked<IUpdateable>> m_Updateable;
  std::vector<Tracked<IStarteable>> m_Starteable;

 private:
  template <class T>
  static ObjectLife LifeOf(T* dependency) {
    return ObjectLife::Of(dynamic_cast<const Object*>(dependency));
  }

  TContext* m_Context;
};

}  // namespace Ostrel::Framework
