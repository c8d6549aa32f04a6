#pragma once
// Compares how often the player put the rating dialog off (RateUsDialogShowCount) with a threshold.

#include "gamecommands/UserCondition.h"

namespace Ostrel::Game {

class ConditionRateUsShowed final : public UserCondition {
 public:
  ConditionRateUsShowed(Framework::ConditionCompare compare, int number) : UserCondition(compare, number) {}

 protected:
  int Measure(const User& user) const override { return user.Data.CommonData->RateUsDialogShowCount; }
};

}  // namespace Ostrel::Game
