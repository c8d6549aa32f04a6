#pragma once
// What a screen item drives on each widget of its screen, in registration order.

#include "platform/tasks/Task.h"

namespace Ostrel::Framework {

class IWidgetProvider;

class IScreenWidget {
 public:
  virtual ~IScreenWidget() = default;

  virtual void SetWidgetProvider(IWidgetProvider* widgetProvider) = 0;
  virtual Task<> SetupBeforeShow() = 0;
  virtual void Show(bool isOnTop) = 0;
  virtual void Hide(bool stayOnStack, bool isOnTop) = 0;
  virtual void CleanUp() = 0;
};

}  // namespace Ostrel::Framework
