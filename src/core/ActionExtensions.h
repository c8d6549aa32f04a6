#pragma once
// Calls an optional callback: nothing happens when it is unset. Works for anything testable as a
// bool and callable (Callback, std::function, function pointers), with up to four arguments.

#include <utility>

namespace Ostrel::Framework {

struct ActionExtensions final {
  ActionExtensions() = delete;

  template <class F, class... A>
  requires(sizeof...(A) <= 4) static void SafeInvoke(const F& action, A&&... args) {
    if (action) action(std::forward<A>(args)...);
  }
};

template <class F, class... A>
requires(sizeof...(A) <= 4) void SafeInvoke(const F& action, A&&... args) {
  ActionExtensions::SafeInvoke(action, std::forward<A>(args)...);
}

}  // namespace Ostrel::Framework
