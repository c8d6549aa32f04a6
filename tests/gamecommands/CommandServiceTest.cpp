/*
 * Takes CommandService through Initialize and OnStart against two locators, handed over in a
 * SceneContext. With a working locator, OnStart sets the started flag and the processor holds one
 * command, filed under LevelWon. With a locator whose listing has a hole, OnStart throws and no
 * processor is left behind.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/Context.h"
#include "core/DependencyLocator.h"
#include "gamecommands/CommandService.h"
#include "gamecommands/ShowRateUsCommand.h"

using namespace Ostrel::Framework;
using namespace Ostrel::Game;

namespace {

// A scene locator whose listing holds a missing entry at index 1.
class LocatorWithAGap final : public ILocator<Object> {
 public:
  void Register(Object*) override {}
  void Register(std::span<Object* const>) override {}

 protected:
  bool HasKey(TypeKey) const override { return true; }
  void* FindFirst(TypeKey) const override { return nullptr; }
  std::vector<void*> FindAll(TypeKey) const override {
    // One object fills both outer slots, which puts the null at index 1, the number the failure
    // test expects in the exception text. The casts are needed because m_Object is const inside a
    // const method.
    return {const_cast<Object*>(&m_Object), nullptr, const_cast<Object*>(&m_Object)};
  }

 private:
  Object m_Object;
};

TEST(CommandServiceTest, StartsOnceTheRulesAreBuiltForWonLevelsOnly) {
  DependencyLocator<Object> locator(true);
  CommandService service;
  locator.Register(&service);
  SceneContext context;
  context.SetLocator(&locator);
  service.Initialize(context);
  EXPECT_FALSE(service.IsCommandProcessorStarted());
  service.OnStart();
  EXPECT_TRUE(service.IsCommandProcessorStarted());

  struct Case {
    CommandCategories category;
    const char* name;
    std::size_t commands;
  };
  const Case cases[] = {
      {CommandCategories::EnterToMainScreen, "EnterToMainScreen", 0},
      {CommandCategories::LevelWon, "LevelWon", 1},
      {CommandCategories::LevelLose, "LevelLose", 0},
      {CommandCategories::LevelReset, "LevelReset", 0},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(CategoryName(c.category), c.name);
    EXPECT_EQ(service.Processor()->CommandsOf(CategoryKey(c.category)).size(), c.commands) << c.name;
  }
  const Command* rateUs = service.Processor()->CommandsOf(CategoryKey(CommandCategories::LevelWon)).front();
  // The text includes the category name (LevelWon) and the screen type, so renaming either one
  // changes this string.
  EXPECT_EQ(rateUs->ToString(), "ShowRateUsCommand_P50_CLevelWon_RTrue_BTrue - Ostrel::Game::RateUsScreen");
  EXPECT_TRUE(rateUs->Important);
  service.DeInitialize();
}

TEST(CommandServiceTest, AMissingSceneServiceFailsTheStartNamingItsIndex) {
  LocatorWithAGap locator;
  SceneContext context;
  context.SetLocator(&locator);
  CommandService service;
  service.Initialize(context);
  // FAIL returns from the test at once, so the checks after the catch run only if OnStart threw a
  // std::runtime_error.
  try {
    service.OnStart();
    FAIL() << "started with a missing dependency";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Dependency is null index: 1");
  }
  EXPECT_FALSE(service.IsCommandProcessorStarted());
  EXPECT_EQ(service.Processor(), nullptr);
}

}  // namespace
