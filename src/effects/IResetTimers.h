#pragma once
// A component whose timelines can be restarted from outside (a node look resets all of its animators
// when it changes state).

namespace Ostrel::Framework {

class IResetTimers {
 public:
  virtual ~IResetTimers() = default;
  virtual void ResetTimers() = 0;
  virtual bool isActiveAndEnabled() const = 0;
};

}  // namespace Ostrel::Framework
