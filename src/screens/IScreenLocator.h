#pragma once
// The registry of a holder's screen items: registration and the per-frame tick.

namespace Ostrel::Framework {

class IScreenItem;

class IScreenLocator {
 public:
  virtual ~IScreenLocator() = default;
  virtual void Register(IScreenItem* dependency) = 0;
  virtual void OnUpdate(float time) = 0;
  virtual void ReleaseAll() = 0;
};

}  // namespace Ostrel::Framework
