#pragma once
// The base of a part of a screen (a close button, a progress bar). Widgets anywhere below a screen's
// object are registered with its item when the screen is first loaded, then set up, shown and hidden
// with it. A widget that also implements IInitializable<TContext> or IInitializeWithContextAsync is
// initialised with the scene context when registered.

#include "platform/objects/Component.h"
#include "platform/tasks/Task.h"
#include "screens/IScreenWidget.h"

namespace Ostrel::Framework {

class ScreenWidget : public Component, public IScreenWidget {
  OSTREL_KEYS(ScreenWidget, Component)

 public:
  void SetWidgetProvider(IWidgetProvider* widgetProvider) override { m_WidgetProvider = widgetProvider; }
  Task<> SetupBeforeShow() override { co_await OnSetupBeforeShow(); }
  void Show(bool isOnTop) override { OnShow(isOnTop); }
  void Hide(bool stayOnStack, bool isOnTop) override { OnHide(stayOnStack, isOnTop); }
  void CleanUp() override { OnCleanUp(); }

 protected:
  virtual Task<> OnSetupBeforeShow() { return Task<>::Completed(); }
  virtual void OnShow(bool /*isOnTop*/) {}
  virtual void OnHide(bool /*stayOnStack*/, bool /*isOnTop*/) {}
  virtual void OnCleanUp() {}

  IWidgetProvider* m_WidgetProvider = nullptr;
};

}  // namespace Ostrel::Framework
