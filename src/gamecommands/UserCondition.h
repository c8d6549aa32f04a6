#pragma once
// The base of the conditions that read the player's profile: finds User in SetContexts and compares
// one measured value with its threshold. Without a profile service the condition is false, so no
// rule fires on data it cannot see.

#include "commands/Condition.h"
#include "commands/ConditionCompare.h"
#include "platform/objects/ObjectRef.h"
#include "profile/User.h"

namespace Ostrel::Game {

class UserCondition : public Framework::Condition {
 public:
  UserCondition(Framework::ConditionCompare compare, int number) : m_Number(number), m_Compare(compare) {}

  void SetContexts(const Framework::ILocator<Framework::Object>& locator) override {
    m_User = locator.Get<User>();
  }
  bool IsTrue() override {
    User* user = m_User.Get();
    if (!user || !user->Data.CommonData) return false;
    return Framework::CompareValues(m_Compare, Measure(*user), m_Number);
  }

 protected:
  virtual int Measure(const User& user) const = 0;

  int m_Number;
  Framework::ConditionCompare m_Compare;
  Framework::ObjectRef<User> m_User;
};

}  // namespace Ostrel::Game
