#pragma once
// A settings object that builds its lookup tables once, right after its parent collection loaded it.

namespace Ostrel::Framework {

class ISettingsObject {
 public:
  virtual ~ISettingsObject() = default;
  virtual void Initialize() = 0;
};

}  // namespace Ostrel::Framework
