#pragma once
// The base of a concrete screen: `class OptionsScreen : public ScreenView<OptionsScreen>`, or with
// one show data value `class SkipLevelScreen : public ScreenView<SkipLevelScreen, int>`. The class
// ID is what Show takes.

#include <stdexcept>
#include <string>

#include "screens/Screen.h"
#include "screens/ScreenData.h"
#include "screens/ScreenId.h"
#include "screens/ScreenType.h"

namespace Ostrel::Framework {

template <class TScreen, class... TData>
class ScreenView;

template <class TScreen>
class ScreenView<TScreen> : public Screen {
 public:
  static inline const ScreenId<TScreen> ID{};

  Task<> SetupBeforeShow(IScreenData*) override {
    MarkScreenOnStack();
    co_await OnSetupBeforeShow();
  }

 protected:
  virtual Task<> OnSetupBeforeShow() { return Task<>::Completed(); }
};

template <class TScreen, class TData1>
class ScreenView<TScreen, TData1> : public Screen {
 public:
  static inline const ScreenId<TScreen, TData1> ID{};

  Task<> SetupBeforeShow(IScreenData* data) override {
    MarkScreenOnStack();
    auto* typed = dynamic_cast<ScreenData<TData1>*>(data);
    if (!typed)
      throw std::logic_error(ShortTypeName<TScreen>() + " takes show data and was shown without it");
    co_await OnSetupBeforeShow(typed->Data1);
  }

 protected:
  // The data arrives as a copy: the item resets its own right after this setup.
  virtual Task<> OnSetupBeforeShow(TData1 data1) = 0;
};

}  // namespace Ostrel::Framework
