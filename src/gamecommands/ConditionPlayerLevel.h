#pragma once
// Compares the first level not yet won (CurrentLevelID) with a threshold.

#include "gamecommands/UserCondition.h"

namespace Ostrel::Game {

class ConditionPlayerLevel final : public UserCondition {
 public:
  ConditionPlayerLevel(Framework::ConditionCompare compare, int number) : UserCondition(compare, number) {}

 protected:
  int Measure(const User& user) const override { return user.Data.CommonData->CurrentLevelID; }
};

}  // namespace Ostrel::Game
