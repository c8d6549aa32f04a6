#pragma once
// Text keys: the name is the key.

#include "settings/IKeyConvertor.h"

namespace Ostrel::Framework {

class ConvertString final : public IKeyConvertor<std::string> {
 public:
  std::string GetKey(const std::string& value) const override { return value; }
};

}  // namespace Ostrel::Framework
