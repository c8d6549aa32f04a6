#pragma once
// A scene's stack of screens. Every request is queued and processed one at a time:
//
//   auto* operation = holder->Show(OptionsScreen::ID);           // on top
//   OptionsScreen* view = co_await operation->WaitForHide();     // run a dialog to its end
//   holder->Show(SkipLevelScreen::ID, levelNumber);              // with show data
//   holder->Close(KeyOf<OptionsScreen>());
//
// One screen item per screen class is made on first use and kept for the holder's life.

#include <memory>

#include "core/ILocator.h"
#include "screens/ICloseScreenOperation.h"
#include "screens/IScreenOperation.h"
#include "screens/ScreenId.h"
#include "screens/ScreenItem.h"
#include "screens/ScreenType.h"

namespace Ostrel::Framework {

class IScreenTransparency;
class IScreenView;
class RectTransform;

class IScreenHolder {
 public:
  virtual ~IScreenHolder() = default;

  // The display area every screen object is created under.
  virtual RectTransform* GetTransform() const = 0;

  // The view of TScreen if it is the top screen (onlyTopPosition) or anywhere on the stack;
  // otherwise null. Makes the class's item like Show does.
  template <class TScreen>
  TScreen* GetOnStack(bool onlyTopPosition) {
    auto& item = ItemOf<TScreen>();
    return IsOnStack(item, onlyTopPosition) ? item.GetView() : nullptr;
  }
  // The view of the top screen; null on an empty stack.
  virtual IScreenView* GetTopOnStack() const = 0;

  template <class TScreen>
  IScreenOperation<TScreen>* Show(const ScreenId<TScreen>&, bool addOnTop = true) {
    auto& item = ItemOf<TScreen>();
    EnqueueShow(item, addOnTop);
    return &item;
  }
  template <class TScreen, class TData1, class TArg>
  IScreenOperation<TScreen>* Show(const ScreenId<TScreen, TData1>&, TArg&& data1, bool addOnTop = true) {
    auto& item = ItemOf<TScreen>();
    item.template Data<TData1>().SetData(TData1(std::forward<TArg>(data1)));
    EnqueueShow(item, addOnTop);
    return &item;
  }

  virtual std::shared_ptr<ICloseScreenOperation> Close(ScreenType screenType) = 0;
  virtual std::shared_ptr<ICloseScreenOperation> CloseUntil(ScreenType type, bool fast) = 0;
  virtual void SetBackAction(bool enabled) = 0;
  // Adds the receiver (once) and tells it the stack's transparency at once.
  virtual void RegisterTransparency(IScreenTransparency* receiver) = 0;
  virtual void UnregisterTransparency(IScreenTransparency* receiver) = 0;

 protected:
  using ItemMaker = std::unique_ptr<ScreenItemBase> (*)();
  // The holder's items, found by item class.
  virtual const ILocator<IScreenItem>& ItemLocator() const = 0;
  // Makes the item of a screen class with `make`, gives it its dependencies and registers it.
  virtual ScreenItemBase& CreateItem(ScreenType type, ItemMaker make) = 0;
  virtual void EnqueueShow(ScreenItemBase& item, bool addOnTop) = 0;
  virtual bool IsOnStack(const ScreenItemBase& item, bool onlyTopPosition) const = 0;

 private:
  template <class TScreen>
  ScreenItem<TScreen>& ItemOf() {
    if (auto* item = ItemLocator().template Get<ScreenItem<TScreen>>()) return *item;
    ItemMaker make = [] { return std::unique_ptr<ScreenItemBase>(new ScreenItem<TScreen>()); };
    return static_cast<ScreenItem<TScreen>&>(CreateItem(KeyOf<TScreen>(), make));
  }
};

}  // namespace Ostrel::Framework
