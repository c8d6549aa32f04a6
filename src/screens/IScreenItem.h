#pragma once
// One screen class of a holder: loads, initialises, shows and hides that class's screen view. The
// holder calls these in the order its queue procedures give.

#include "platform/tasks/Task.h"
#include "screens/IScreenOperation.h"
#include "screens/ScreenType.h"

namespace Ostrel::Framework {

class IScreenView;

class IScreenItem : public virtual IScreenOperation<> {
 public:
  virtual Task<> Initialize() = 0;
  virtual void DeInitialize() = 0;
  virtual bool AddOnTop() const = 0;
  virtual ScreenType GetScreenType() const = 0;
  virtual Task<> ShowAsync() = 0;
  virtual void ShowInstant(bool willBeOnTop, int stackPositionFromTop) = 0;
  virtual Task<> HideAsync(int stackPositionFromTop) = 0;
  virtual void HideInstant(bool stayOnStack, int stackPositionFromTop) = 0;
  virtual bool IsTransparent() const = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool HasOwnBackground() const = 0;
  virtual void OnUpdate(float time) = 0;
  virtual void SetNotOnTop() = 0;
  virtual void BeginOperation(bool addOnTop) = 0;
  virtual void EndOperation() = 0;
  virtual bool OnCanHideScreen(bool isTopScreen) = 0;
  virtual IScreenView* GetScreen() const = 0;
};

}  // namespace Ostrel::Framework
