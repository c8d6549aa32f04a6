#pragma once
// Turns an authored child name into the key a collection files the child under.

#include <string>

namespace Ostrel::Framework {

template <class TKey>
class IKeyConvertor {
 public:
  virtual ~IKeyConvertor() = default;
  virtual TKey GetKey(const std::string& value) const = 0;
};

}  // namespace Ostrel::Framework
