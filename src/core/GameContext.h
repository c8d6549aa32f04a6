#pragma once
// The context of the application services; lives for the whole run.

#include "core/IContext.h"

namespace Ostrel::Framework {

class GameContext final : public IContext {
 public:
  ILocator<Object>* Locator() const override { return m_Locator; }
  void SetLocator(ILocator<Object>* locator) override { m_Locator = locator; }

 private:
  ILocator<Object>* m_Locator = nullptr;
};

}  // namespace Ostrel::Framework
