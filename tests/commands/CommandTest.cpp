/*
 * Checks the parts the command pipeline is built from, each without a processor: hashed category
 * names, the base command, value comparison and the AND condition. Most tests walk a table of
 * cases and name the failing one in the message. Order of evaluation cannot be seen from a result,
 * so the AND test reads it from the global condition log, which it has to empty before each
 * measurement.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "CommandsTestSupport.h"
#include "commands/ANDCondition.h"
#include "commands/ConditionCompare.h"
#include "commands/HashString.h"
#include "core/DependencyLocator.h"

using namespace Ostrel::Framework;
using namespace Ostrel::Framework::Testing;

namespace {

// Equality rests on the hash alone, so two texts that collide are the same key. "aaaaB" and
// "aabaa" find each other in a map, yet each still prints its own text.
TEST(HashStringTest, EqualWhenTheHashesAreEvenIfTheTextsDiffer) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  };
  const Case cases[] = {
      {"LevelWon", "LevelWon", true},
      {"aaaaB", "aabaa", true},  // different texts, one hash
      {"LevelWon", "LevelLose", false},
      {"", "", true},
  };
  for (const Case& c : cases) {
    HashString a(c.a), b(c.b);
    EXPECT_EQ(a.Equals(b), c.equal) << c.a << " / " << c.b;
    EXPECT_EQ(a == b, c.equal) << c.a << " / " << c.b;
    EXPECT_EQ(a.ToString(), c.a);
    std::unordered_map<HashString, int> map{{a, 1}};
    EXPECT_EQ(map.contains(b), c.equal) << c.a << " / " << c.b;
  }
  // Comparing hashes with each other would still pass if the algorithm changed; these fixed values
  // would not. They also show that the hash is signed.
  EXPECT_EQ(HashString("").GetHashCode(), 757602046);
  EXPECT_EQ(HashString("abc").GetHashCode(), -320589142);
  EXPECT_EQ(GetDeterministicHashCode("aaaaB"), GetDeterministicHashCode("aabaa"));
}

// Ends within its own start, so Execute returns with the command already finished. The class name
// matters: it is the first part of the text form checked below.
class X final : public Command {
 public:
  using Command::Command;

 protected:
  void OnExecute() override { Finish(); }
};

TEST(CommandTest, TextFormNamesTypePriorityCategoriesAndFlags) {
  struct Case {
    int priority;
    std::vector<const char*> categories;
    bool repeatable, blocking;
    const char* text;
  };
  // Priority 5 with categories A and B, repeatable but not blocking, gives
  // "X_P5_CA,B_RTrue_BFalse". With no categories, nothing follows the C.
  const Case cases[] = {
      {5, {"A", "B"}, true, false, "X_P5_CA,B_RTrue_BFalse"},
      {-3, {}, false, true, "X_P-3_C_RFalse_BTrue"},
      {50, {"LevelWon"}, true, true, "X_P50_CLevelWon_RTrue_BTrue"},
  };
  for (const Case& c : cases) {
    std::vector<HashString> categories(c.categories.begin(), c.categories.end());
    EXPECT_EQ(X(c.priority, categories, c.repeatable, c.blocking, false).ToString(), c.text);
  }
}

TEST(CommandTest, FinishReportsTheStartingCategoryOnceAndConditionsAreOptional) {
  X command(0, {HashString("A")}, true, false, false);
  // With no condition set, a command may run and is not to be disposed.
  EXPECT_TRUE(command.CanExecute());
  EXPECT_FALSE(command.ShouldBeDisposed());
  std::vector<std::string> finished;
  // The category passed here is what gets reported, even though the command was registered for
  // "A". The callback fires during this call, because the command finishes itself.
  command.Execute(HashString("Won"),
                  [&](const HashString& category) { finished.push_back(category.ToString()); });
  command.Finish();  // a second end is not reported
  EXPECT_EQ(finished, std::vector<std::string>{"Won"});
  EXPECT_EQ(command.StartedFromCategory().ToString(), "Won");
}

TEST(ConditionCompareTest, ComparesTheMeasuredValueWithTheThreshold) {
  struct Case {
    ConditionCompare compare;
    int v, n;
    bool result;
  };
  // The last two rows are values outside the named comparisons and give false, even for 5 against
  // 5, where a fallback to equality would give true.
  const Case cases[] = {
      {ConditionCompare::GREAT, 6, 5, true},        {ConditionCompare::GREAT, 5, 5, false},
      {ConditionCompare::LESS, 4, 5, true},         {ConditionCompare::LESS, 5, 5, false},
      {ConditionCompare::EQUALS, 5, 5, true},       {ConditionCompare::EQUALS, 4, 5, false},
      {ConditionCompare::GREAT_EQUALS, 5, 5, true}, {ConditionCompare::GREAT_EQUALS, 4, 5, false},
      {ConditionCompare::LESS_EQUALS, 5, 5, true},  {ConditionCompare::LESS_EQUALS, 6, 5, false},
      {ConditionCompare(5), 5, 5, false},           {ConditionCompare(-1), 1, 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CompareValues(c.compare, c.v, c.n), c.result) << int(c.compare) << ": " << c.v << " vs " << c.n;
}

TEST(ANDConditionTest, StopsAtTheFirstFalseOperandAndVisitsOperandsInTheirOrders) {
  struct Case {
    std::vector<bool> operands;
    bool result;
    std::vector<std::string> evaluated;
  };
  // No operands count as true. For true, false, true the third is never evaluated, so its name is
  // missing from the log.
  const Case cases[] = {
      {{}, true, {}},
      {{true, true, true}, true, {"0.IsTrue", "1.IsTrue", "2.IsTrue"}},
      {{true, false, true}, false, {"0.IsTrue", "1.IsTrue"}},
      {{false, true}, false, {"0.IsTrue"}},
  };
  DependencyLocator<Object> locator(true);
  for (const Case& c : cases) {
    std::vector<std::unique_ptr<Condition>> operands;
    // Each operand is named by its index, so a log entry such as "1.IsTrue" tells which one was
    // asked.
    for (std::size_t i = 0; i < c.operands.size(); ++i)
      operands.push_back(
          std::make_unique<FlagCondition>(std::to_string(i), std::make_shared<bool>(c.operands[i])));
    ANDCondition condition(std::move(operands));
    g_ConditionLog.clear();
    EXPECT_EQ(condition.IsTrue(), c.result);
    EXPECT_EQ(g_ConditionLog, c.evaluated);
    // The orders below are written out for three operands, so other sizes stop here.
    if (c.operands.size() != 3) continue;
    g_ConditionLog.clear();
    condition.Prepare();
    condition.SetContexts(locator);
    // Prepare goes forward and SetContexts backward. Both reach every operand, even in the case
    // where operand 1 is false, as neither stops early like IsTrue.
    EXPECT_EQ(g_ConditionLog, (std::vector<std::string>{"0.Prepare", "1.Prepare", "2.Prepare",
                                                        "2.SetContexts", "1.SetContexts", "0.SetContexts"}));
  }
}

}  // namespace
