#pragma once
// What a screen item drives on a screen view (the base class Screen implements it).

#include "platform/tasks/Task.h"

namespace Ostrel::Framework {

class IScreenHolder;
class IScreenData;
class IWidgetProvider;

class IScreen {
 public:
  virtual ~IScreen() = default;

  virtual void StackChange(bool visible, int stackPositionFromTop) = 0;
  virtual void Show(bool isOnTop) = 0;
  virtual Task<> FadeIn() = 0;
  virtual void ScreenUpdate(float time, bool isTopScreen) = 0;
  virtual void BeforeHide(bool stayOnStack, bool isOnTop) = 0;
  virtual Task<> FadeOut() = 0;
  virtual void Hide(bool stayOnStack, bool isOnTop) = 0;
  virtual void CleanUp() = 0;
  // False keeps the screen open when a close is requested.
  virtual bool OnCanHideScreen(bool isTopScreen) = 0;
  virtual bool IsTransparent() const = 0;
  virtual void SetScreenProviders(IScreenHolder* screenHolder, IWidgetProvider* widgetProvider) = 0;
  // Completes on the first frame on which the screen is no longer set up for a show.
  virtual Task<> WaitForHide() = 0;
};

// A screen as its item sees it: an IScreen that is set up before each show with its data.
class IScreenView : public IScreen {
 public:
  virtual Task<> SetupBeforeShow(IScreenData* data) = 0;
};

}  // namespace Ostrel::Framework
