#pragma once
// Compares the real seconds since the application started (not scaled by the time scale) with a
// threshold. EQUALS compares whole seconds, the elapsed time rounded to the nearest (halves to even).

#include "commands/Condition.h"
#include "commands/ConditionCompare.h"

namespace Ostrel::Game {

class ConditionSessionTime final : public Framework::Condition {
 public:
  ConditionSessionTime(Framework::ConditionCompare compare, int timeSeconds)
      : m_TimeSeconds(timeSeconds), m_Compare(compare) {}

  bool IsTrue() override;

 private:
  int m_TimeSeconds;
  Framework::ConditionCompare m_Compare;
};

}  // namespace Ostrel::Game
