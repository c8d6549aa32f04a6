#pragma once
// A dependency whose initialisation takes frames (a screen widget loading its assets). Managers do
// not drive it; its owner awaits Initialize before using it.

#include "platform/tasks/Task.h"

namespace Ostrel::Framework {

template <class TContext>
class IInitializeWithContextAsync {
 public:
  virtual ~IInitializeWithContextAsync() = default;

  virtual Task<> Initialize(TContext& context) = 0;
  virtual void DeInitialize() = 0;
};

}  // namespace Ostrel::Framework
