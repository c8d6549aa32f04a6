#pragma once
// Compares how often the player chose to rate (RateUsDialogRated) with a threshold.

#include "gamecommands/UserCondition.h"

namespace Ostrel::Game {

class ConditionRateUsRated final : public UserCondition {
 public:
  ConditionRateUsRated(Framework::ConditionCompare compare, int number) : UserCondition(compare, number) {}

 protected:
  int Measure(const User& user) const override { return user.Data.CommonData->RateUsDialogRated; }
};

}  // namespace Ostrel::Game
