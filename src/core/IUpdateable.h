#pragma once
// A dependency ticked by its manager once per frame.

namespace Ostrel::Framework {

class IUpdateable {
 public:
  virtual ~IUpdateable() = default;
  virtual void OnUpdate() = 0;
};

}  // namespace Ostrel::Framework
