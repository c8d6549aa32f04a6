#pragma once
// A test a command must pass to be queued and again to start. Conditions find the services they
// read once, in SetContexts, and are evaluated later, any number of times.

#include "core/ILocator.h"

namespace Ostrel::Framework {

class Condition {
 public:
  Condition() = default;
  Condition(const Condition&) = delete;
  Condition& operator=(const Condition&) = delete;
  virtual ~Condition() = default;

  virtual void SetContexts(const ILocator<Object>& /*locator*/) {}
  virtual bool IsTrue() = 0;
  // Called before each evaluation pass.
  virtual void Prepare() {}
};

}  // namespace Ostrel::Framework
