#pragma once
// An optional renderer of a background behind a screen (or behind the loading overlay); the
// descriptor is the class of the screen it is for.

#include "platform/tasks/Task.h"
#include "screens/ScreenType.h"

namespace Ostrel::Framework {

class IScreenBackground {
 public:
  virtual ~IScreenBackground() = default;
  virtual void Init() = 0;
  virtual void CleanUp(ScreenType descriptor) = 0;
  virtual Task<> RenderBackground(ScreenType descriptor) = 0;
  virtual void RenderBackgroundInstant(ScreenType descriptor) = 0;
};

}  // namespace Ostrel::Framework
