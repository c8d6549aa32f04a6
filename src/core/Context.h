#pragma once
// The one context class: it holds a locator and nothing else. The application's context lives for
// the whole run; a scene's context holds the scene's own services first, then the application
// services, so the scene wins any key both share. The two names say which one a field holds.

#include "core/IContext.h"

namespace Ostrel::Framework {

class Context final : public IContext {
 public:
  ILocator<Object>* Locator() const override { return m_Locator; }
  void SetLocator(ILocator<Object>* locator) override { m_Locator = locator; }

 private:
  ILocator<Object>* m_Locator = nullptr;
};

using GameContext = Context;
using SceneContext = Context;

}  // namespace Ostrel::Framework
