/*
 * Checks the conditions that command rules are built from, as tables of a measured value, a
 * comparison, a threshold and the expected result. The profile and session-count conditions read a
 * User found through a locator, so the fixture creates and registers one, and each row changes its
 * data before the condition is evaluated. The session-time condition needs no locator: it reads
 * the global Time, which its test sets by hand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "../platform/TempDataFolder.h"
#include "core/DependencyLocator.h"
#include "gamecommands/ConditionPlayerLevel.h"
#include "gamecommands/ConditionRateUsRated.h"
#include "gamecommands/ConditionRateUsShowed.h"
#include "gamecommands/ConditionSessionShowCount.h"
#include "gamecommands/ConditionSessionTime.h"
#include "gui/RateUsScreen.h"
#include "platform/loop/Time.h"
#include "platform/objects/Scene.h"
#include "platform/objects/SceneObject.h"

using namespace Ostrel::Framework;
using namespace Ostrel::Game;

namespace {

class ConditionsTest : public ::testing::Test {
 protected:
  ConditionsTest() {
    user = SceneObject::Create("User")->AddComponent<User>();
    user->OnStart();
    locator.Register(user);
  }
  // This body runs before the members are destroyed, so the scenes are reset while the locator and
  // the data folder still exist.
  ~ConditionsTest() override {
    SceneManager::Reset();
    Time::Reset();
  }
  CommonUserData& Data() const { return *user->Data.CommonData; }

  // Declared first, so the folder exists before the constructor body creates and starts the User,
  // and it is destroyed after the locator.
  TempDataFolder folder;
  User* user = nullptr;
  DependencyLocator<Object> locator{true};
};

TEST_F(ConditionsTest, ProfileConditionsCompareTheirFieldWithTheThreshold) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<Condition>()> make;
    std::function<void(User&)> set;
    bool result;
  };
  using C = ConditionCompare;
  // These helpers return a setter that captures its number by value, so it stays valid once stored
  // in the table.
  auto level = [](int v) { return [v](User& u) { u.Data.CommonData->CurrentLevelID = v; }; };
  auto rated = [](int v) { return [v](User& u) { u.Data.CommonData->RateUsDialogRated = v; }; };
  auto putOff = [](int v) { return [v](User& u) { u.Data.CommonData->RateUsDialogShowCount = v; }; };
  // Shows are recorded under the RateUsScreen key only. The row that counts KeyOf<User>() after
  // two such shows therefore expects 0, which proves that counts are kept per key.
  auto shown = [](int times) {
    return [times](User& u) {
      for (int i = 0; i < times; ++i) u.SessionData.AddScreenShow(KeyOf<RateUsScreen>());
    };
  };
  const Case cases[] = {
      {"level 5 >= 5", [] { return std::make_unique<ConditionPlayerLevel>(C::GREAT_EQUALS, 5); }, level(5),
       true},
      {"level 4 >= 5", [] { return std::make_unique<ConditionPlayerLevel>(C::GREAT_EQUALS, 5); }, level(4),
       false},
      {"never rated", [] { return std::make_unique<ConditionRateUsRated>(C::LESS, 1); }, rated(0), true},
      {"rated once", [] { return std::make_unique<ConditionRateUsRated>(C::LESS, 1); }, rated(1), false},
      {"6 put-offs", [] { return std::make_unique<ConditionRateUsShowed>(C::LESS, 7); }, putOff(6), true},
      {"7 put-offs", [] { return std::make_unique<ConditionRateUsShowed>(C::LESS, 7); }, putOff(7), false},
      {"not shown this run",
       [] { return std::make_unique<ConditionSessionShowCount>(KeyOf<RateUsScreen>(), C::LESS, 1); },
       shown(0), true},
      {"shown this run",
       [] { return std::make_unique<ConditionSessionShowCount>(KeyOf<RateUsScreen>(), C::LESS, 1); },
       shown(1), false},
      {"another screen's shows",
       [] { return std::make_unique<ConditionSessionShowCount>(KeyOf<User>(), C::EQUALS, 0); }, shown(2),
       true},
      {"unknown compare", [] { return std::make_unique<ConditionPlayerLevel>(C(9), 0); }, level(3), false},
  };
  for (const Case& c : cases) {
    // One User serves all rows, so the previous row's values must be cleared first: "rated once",
    // for example, leaves RateUsDialogRated at 1.
    Data().CurrentLevelID = Data().RateUsDialogRated = Data().RateUsDialogShowCount = 0;
    user->SessionData = Ostrel::Game::SessionData();
    c.set(*user);
    std::unique_ptr<Condition> condition = c.make();
    condition->SetContexts(locator);
    EXPECT_EQ(condition->IsTrue(), c.result) << c.name;
    // Without the profile service nothing can be measured: no rule fires.
    DependencyLocator<Object> empty(true);
    // Rebinding the same condition must make it forget the User it had: "level 5 >= 5" was true a
    // moment ago and must now be false.
    condition->SetContexts(empty);
    EXPECT_FALSE(condition->IsTrue()) << c.name;
  }
}

TEST(ConditionSessionTimeTest, ComparesRealSecondsSinceStartWholeSecondsForEquals) {
  struct Case {
    double seconds;
    ConditionCompare compare;
    int threshold;
    bool result;
  };
  using C = ConditionCompare;
  // Only EQUALS rounds. 120.01 is GREAT than 120 although it would round to 120, while 120.5
  // equals 120 and 121.5 equals 122. An unknown comparison such as C(7) is false whatever the
  // values.
  const Case cases[] = {
      {119.9, C::GREAT, 120, false},
      {120.0, C::GREAT, 120, false},
      {120.01, C::GREAT, 120, true},
      {120.0, C::GREAT_EQUALS, 120, true},
      {30, C::LESS, 120, true},
      {120.4, C::EQUALS, 120, true},
      {120.5, C::EQUALS, 120, true},  // halves go to the even neighbour
      {121.5, C::EQUALS, 122, true},
      {121.5, C::EQUALS, 121, false},
      {120.6, C::LESS_EQUALS, 120, false},
      {500, C(7), 0, false},
  };
  for (const Case& c : cases) {
    // Time is global, so each row starts from a reset clock, and the reset after the loop keeps
    // the last row's state from reaching other tests.
    Time::Reset();
    Time::SetTimeScale(0);  // real time ignores the scale
    Time::BeginFrame(0, c.seconds);
    ConditionSessionTime condition(c.compare, c.threshold);
    EXPECT_EQ(condition.IsTrue(), c.result) << c.seconds << " s, compare " << int(c.compare);
  }
  Time::Reset();
}

}  // namespace
