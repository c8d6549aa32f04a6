#pragma once
// The context of one scene's services; its locator holds the scene's own services first, then the
// application services, so the scene wins any key both share.

#include "core/IContext.h"

namespace Ostrel::Framework {

class SceneContext final : public IContext {
 public:
  ILocator<Object>* Locator() const override { return m_Locator; }
  void SetLocator(ILocator<Object>* locator) override { m_Locator = locator; }

 private:
  ILocator<Object>* m_Locator = nullptr;
};

}  // namespace Ostrel::Framework
