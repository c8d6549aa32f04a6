#pragma once
// Keeps a holder's screen items: found by their class, bases and interfaces, and ticked every frame
// in registration order.

#include <vector>

#include "core/DependencyLocator.h"
#include "screens/IScreenItem.h"
#include "screens/IScreenLocator.h"

namespace Ostrel::Framework {

class ScreenLocator final : public DependencyLocator<IScreenItem>, public IScreenLocator {
 public:
  explicit ScreenLocator(bool registerDependenciesSelf)
      : DependencyLocator<IScreenItem>(registerDependenciesSelf) {
    m_Locator = this;
  }

  void Register(IScreenItem* dependency) override {
    m_Dependencies.push_back(dependency);
    DependencyLocator<IScreenItem>::Register(dependency);
    InitDependency(dependency);
  }
  using DependencyLocator<IScreenItem>::Register;

  void OnUpdate(float time) override {
    // Index loop: an item's update may show a screen never shown before, which registers a new item.
    for (std::size_t i = 0; i < m_Updateable.size(); ++i) m_Updateable[i]->OnUpdate(time);
  }
  // Forgets the items; the type map is kept.
  void ReleaseAll() override {
    m_Dependencies.clear();
    m_Updateable.clear();
  }

  const std::vector<IScreenItem*>& Dependencies() const { return m_Dependencies; }

 private:
  void InitDependency(IScreenItem* dependency) { m_Updateable.push_back(dependency); }

  std::vector<IScreenItem*> m_Dependencies;
  std::vector<IScreenItem*> m_Updateable;
  ILocator<IScreenItem>* m_Locator = nullptr;
};

}  // namespace Ostrel::Framework
