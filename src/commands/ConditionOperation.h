#pragma once
// A condition made of other conditions, which it owns.

#include <memory>
#include <utility>
#include <vector>

#include "commands/Condition.h"

namespace Ostrel::Framework {

class ConditionOperation : public Condition {
 public:
  explicit ConditionOperation(std::vector<std::unique_ptr<Condition>> operands)
      : m_Operands(std::move(operands)) {}

  void Prepare() override {
    for (auto& operand : m_Operands) operand->Prepare();
  }
  // Last to first, as the operands were always resolved.
  void SetContexts(const ILocator<Object>& locator) override {
    for (auto it = m_Operands.rbegin(); it != m_Operands.rend(); ++it) (*it)->SetContexts(locator);
  }

 protected:
  std::vector<std::unique_ptr<Condition>> m_Operands;
};

}  // namespace Ostrel::Framework
