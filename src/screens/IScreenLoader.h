#pragma once
// Makes the screen object of a screen class under a parent (inactive) and gives its view.

#include <type_traits>

#include "platform/objects/Component.h"
#include "platform/tasks/Task.h"
#include "screens/ScreenType.h"

namespace Ostrel::Framework {

class RectTransform;

class IScreenLoader {
 public:
  virtual ~IScreenLoader() = default;

  template <class TScreen>
  Task<TScreen*> LoadScreen(RectTransform* parent) {
    Component* screen = co_await LoadScreenComponent(
        KeyOf<TScreen>(), parent, [](Component* c) { return dynamic_cast<TScreen*>(c) != nullptr; });
    co_return dynamic_cast<TScreen*>(screen);
  }

 protected:
  using IsScreen = bool (*)(Component*);
  // The component of the new object that `isScreen` accepts, or null (the failure is logged).
  virtual Task<Component*> LoadScreenComponent(ScreenType type, RectTransform* parent, IsScreen isScreen) = 0;
};

}  // namespace Ostrel::Framework
