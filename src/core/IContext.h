#pragma once
// What every initialisable dependency is handed: the locator to find its collaborators in.

#include "core/ILocator.h"

namespace Ostrel::Framework {

class IContext {
 public:
  virtual ~IContext() = default;

  // Not owned: the context's owner keeps the locator (usually its service manager) alive.
  virtual ILocator<Object>* Locator() const = 0;
  virtual void SetLocator(ILocator<Object>* locator) = 0;
};

}  // namespace Ostrel::Framework
