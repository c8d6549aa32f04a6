#pragma once
// True when every operand is: evaluated first to last, stopping at the first false one (the later
// ones are not evaluated). No operands: true.

#include <memory>
#include <utility>
#include <vector>

#include "commands/ConditionOperation.h"

namespace Ostrel::Framework {

class ANDCondition final : public ConditionOperation {
 public:
  explicit ANDCondition(std::vector<std::unique_ptr<Condition>> operands)
      : ConditionOperation(std::move(operands)) {}

  // ANDCondition::Of(std::make_unique<A>(...), std::make_unique<B>(...)).
  template <class... TOperand>
  static std::unique_ptr<ANDCondition> Of(std::unique_ptr<TOperand>... operands) {
    std::vector<std::unique_ptr<Condition>> all;
    all.reserve(sizeof...(operands));
    (all.push_back(std::move(operands)), ...);
    return std::make_unique<ANDCondition>(std::move(all));
  }

  bool IsTrue() override {
    for (auto& operand : m_Operands)
      if (!operand->IsTrue()) return false;
    return true;
  }
};

}  // namespace Ostrel::Framework
