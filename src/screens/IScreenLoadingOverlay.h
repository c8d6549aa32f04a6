#pragma once
// Shown over the screens while a screen class loads for the first time.

#include "platform/tasks/Task.h"
#include "screens/ScreenType.h"

namespace Ostrel::Framework {

class IScreenItem;

class IScreenLoadingOverlay {
 public:
  virtual ~IScreenLoadingOverlay() = default;
  virtual void Init() = 0;
  virtual Task<> Show(ScreenType descriptor, IScreenItem* screenItem) = 0;
  virtual void Hide(bool hasOwnBackground) = 0;
};

}  // namespace Ostrel::Framework
