#pragma once
// A collection keyed by the members of an enumeration.

#include <string>
#include <vector>

namespace Ostrel::Framework {

class IEnumSettingsCollection {
 public:
  virtual ~IEnumSettingsCollection() = default;
  virtual std::vector<std::string> GetNames() const = 0;
};

}  // namespace Ostrel::Framework
