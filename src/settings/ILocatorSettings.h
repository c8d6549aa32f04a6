#pragma once
// Marker of settings objects that the settings locator holds, so code can find them by type.

namespace Ostrel::Framework {

class ILocatorSettings {
 public:
  virtual ~ILocatorSettings() = default;
};

}  // namespace Ostrel::Framework
