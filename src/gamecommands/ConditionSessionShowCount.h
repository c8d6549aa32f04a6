#pragma once
// Compares how often a screen class was shown in this run (the profile service's session data)
// with a threshold.

#include "gamecommands/UserCondition.h"
#include "screens/ScreenType.h"

namespace Ostrel::Game {

class ConditionSessionShowCount final : public UserCondition {
 public:
  ConditionSessionShowCount(Framework::ScreenType screenType, Framework::ConditionCompare compare, int number)
      : UserCondition(compare, number), m_ScreenType(screenType) {}

 protected:
  int Measure(const User& user) const override { return user.SessionData.GetScreenShowedCount(m_ScreenType); }

 private:
  Framework::ScreenType m_ScreenType;
};

}  // namespace Ostrel::Game
