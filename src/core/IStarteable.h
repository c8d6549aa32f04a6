#pragma once
// A dependency started once by its manager, after every dependency was initialised.

namespace Ostrel::Framework {

class IStarteable {
 public:
  virtual ~IStarteable() = default;
  virtual void OnStart() = 0;
};

}  // namespace Ostrel::Framework
