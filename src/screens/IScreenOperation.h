#pragma once
// Operations of a screen holder's queue. IScreenOperation<> is any queue entry (a screen item asking
// to be shown, or a close request); IScreenOperation<TScreen> is what a Show returns to its caller.

#include "platform/tasks/Task.h"

namespace Ostrel::Framework {

template <class TScreen = void>
class IScreenOperation;

template <>
class IScreenOperation<void> {
 public:
  virtual ~IScreenOperation() = default;
};

template <class TScreen>
class IScreenOperation : public virtual IScreenOperation<> {
 public:
  // Completes when the requested show has ended (also when it was refused), with the view.
  virtual Task<TScreen*> WaitForShow() = 0;
  // Completes once the requested show has ended and the screen has left the stack, with the view
  // (to read a dialog's result).
  virtual Task<TScreen*> WaitForHide() = 0;
};

}  // namespace Ostrel::Framework
