#pragma once
// Where the screen loader finds the template of a screen class. Screen classes are named by their
// class name, so the source needs no screen header.

#include <string>
#include <string_view>

namespace Ostrel::Framework {

class IScreenSettingsLoader {
 public:
  virtual ~IScreenSettingsLoader() = default;
  // The template reference of the screen class, or nullptr when the class has none. An empty
  // reference is returned as it is (the loader reports it).
  virtual const std::string* GetScreenAsset(std::string_view screenClass) const = 0;
};

}  // namespace Ostrel::Framework
