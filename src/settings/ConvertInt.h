#pragma once
// Integer keys: the name is a decimal number; anything else is a format error.

#include "settings/IKeyConvertor.h"

namespace Ostrel::Framework {

class ConvertInt final : public IKeyConvertor<int> {
 public:
  // Throws std::invalid_argument for text that is not a whole decimal int.
  int GetKey(const std::string& value) const override;
};

}  // namespace Ostrel::Framework
