#pragma once
// The scene context as a screen item uses it: to initialise its screen and widgets, and to let them
// go. The holder, which knows its context type, provides it (ScreenContext<TContext>), so items need
// only the screen class as template argument.

#include "platform/objects/Component.h"
#include "platform/tasks/Task.h"

namespace Ostrel::Framework {

class IScreenItemContext {
 public:
  virtual ~IScreenItemContext() = default;
  // Initialises `target` with the context when it takes one: at once for an IInitializable of the
  // context, awaited for an IInitializeWithContextAsync; otherwise completes at once.
  virtual Task<> InitializeWithContext(Component& target) = 0;
  virtual void DeInitializeWithContext(Component& target) = 0;
};

}  // namespace Ostrel::Framework
