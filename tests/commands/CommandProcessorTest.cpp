/*
 * Checks how the command processor queues, starts and drops commands, using scripted commands that
 * finish only when told unless a case says otherwise. A test registers commands, processes a
 * category and then ends the running command by hand, which lets it look at the processor between
 * any two steps. What happened is read from two global logs, one of started commands and one of
 * condition calls, and from the processor's own view of its queue and registrations.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CommandsTestSupport.h"
#include "commands/CommandProcessor.h"
#include "core/DependencyLocator.h"

using namespace Ostrel::Framework;
using namespace Ostrel::Framework::Testing;

namespace {

const HashString WON("Won");
const HashString LOST("Lost");

// The logs are globals that outlive a test, so the constructor empties them before each one.
class CommandProcessorTest : public ::testing::Test {
 protected:
  CommandProcessorTest() {
    g_CommandLog.clear();
    g_ConditionLog.clear();
    processor.RegisterDependencyLocator(&locator);
  }

  // The fixture keeps its own shared pointer, so the returned reference stays valid after the
  // processor lets go of a command that is not repeatable. Passing false registers without
  // initialising.
  ScriptCommand& Add(const CommandCase& entry) {
    auto command = std::make_shared<ScriptCommand>(entry);
    commands.push_back(command);
    processor.RegisterCommand(command, false);
    return *command;
  }
  // Ends the running command, as its own work would.
  void FinishRunning() {
    // A failed assertion leaves only this helper, not the test that called it.
    ASSERT_NE(processor.RunningCommand(), nullptr);
    // The processor hands out a pointer to const, but the command itself was created non-const, so
    // casting that away to end it is well defined.
    const_cast<Command*>(processor.RunningCommand())->Finish();
  }
  // Processes the category, then ends each command that starts, until none runs.
  void ProcessToTheEnd(const HashString& category) {
    processor.Process(category);
    // The bound keeps a processor that restarts commands endlessly from hanging the test; the
    // callers' checks then fail instead.
    for (int i = 0; i < 100 && processor.RunningCommand(); ++i) FinishRunning();
  }
  std::vector<std::string> NamesOf(const HashString& category) const {
    std::vector<std::string> names;
    for (const Command* command : processor.CommandsOf(category))
      names.push_back(static_cast<const ScriptCommand*>(command)->Name);
    return names;
  }

  // Declared before the processor so that it is destroyed after it; the processor is given its
  // address.
  DependencyLocator<Object> locator{true};
  CommandProcessor processor;
  std::vector<std::shared_ptr<ScriptCommand>> commands;
};

TEST_F(CommandProcessorTest, RunsByPriorityAndABlockingCommandDiscardsTheRest) {
  struct Case {
    const char* name;
    std::vector<CommandCase> commands;
    std::vector<std::string> ran;
    std::vector<std::string> left;  // registered under "Won" afterwards, highest priority first
  };
  // In the case where commands finish at once, A ends inside its own start, so B starts from
  // within that call, and then C. C waits to be ended by ProcessToTheEnd and, being repeatable, is
  // the only one left. A discarded command such as Low after a blocking High loses its place in
  // the queue but stays registered.
  const Case cases[] = {
      {"highest first",
       {{"Low", 10}, {"High", 50}, {"Mid", 30}},
       {"High", "Mid", "Low"},
       {"High", "Mid", "Low"}},
      {"blocking ends the queue",
       {{"Low", 10}, {"High", 50, {"Won"}, true, true}},
       {"High"},
       {"High", "Low"}},
      {"blocking low runs last",
       {{"Low", 10, {"Won"}, true, true}, {"High", 50}},
       {"High", "Low"},
       {"High", "Low"}},
      {"non-repeatable leaves", {{"Once", 20, {"Won"}, false}, {"Again", 10}}, {"Once", "Again"}, {"Again"}},
      {"finished at once, next starts inside",
       {{"A", 30, {"Won"}, false, false, true}, {"B", 20, {"Won"}, false, false, true}, {"C", 10}},
       {"A", "B", "C"},
       {"C"}},
      {"blocking at once", {{"A", 30, {"Won"}, true, true, true}, {"B", 20}}, {"A"}, {"A", "B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one processor, so the registrations of the previous case have to go before
    // Add, or they would show up in both ran and left.
    processor.Clear();
    processor.RegisterDependencyLocator(&locator);
    commands.clear();
    g_CommandLog.clear();
    for (const CommandCase& entry : c.commands) Add(entry);
    processor.Initialize();
    ProcessToTheEnd(WON);
    EXPECT_EQ(g_CommandLog, c.ran);
    EXPECT_EQ(NamesOf(WON), c.left);
    EXPECT_EQ(processor.RunningCommand(), nullptr);
    EXPECT_EQ(processor.QueuedCount(), 0u);
  }
}

TEST_F(CommandProcessorTest, RepeatableRunsAgainNonRepeatableIsGoneFromEveryCategory) {
  ScriptCommand& again = Add({"Again", 10, {"Won", "Lost"}});
  ScriptCommand& once = Add({"Once", 20, {"Won", "Lost"}, false});
  ProcessToTheEnd(WON);
  ProcessToTheEnd(LOST);
  ProcessToTheEnd(WON);
  // The first Won gives Once and Again; Lost and the second Won each give only Again, since Once
  // left both categories after its single run.
  EXPECT_EQ(g_CommandLog, (std::vector<std::string>{"Once", "Again", "Again", "Again"}));
  EXPECT_EQ(once.Runs, 1);
  EXPECT_EQ(again.Runs, 3);
  EXPECT_EQ(NamesOf(LOST), std::vector<std::string>{"Again"});
  ASSERT_EQ(processor.AllCommands().size(), 1u);
  EXPECT_EQ(processor.AllCommands()[0].get(), &again);
}

TEST_F(CommandProcessorTest, ProcessingWhileOneRunsOnlyQueuesEachCommandOnce) {
  ScriptCommand& first = Add({"First", 50});
  Add({"Second", 10});
  Add({"Other", 5, {"Lost"}});
  processor.Process(WON);
  EXPECT_EQ(processor.RunningCommand(), &first);
  // Only Second counts: the running command is no longer part of the queue.
  EXPECT_EQ(processor.QueuedCount(), 1u);
  processor.Process(WON);  // First runs, Second is queued: neither is queued again
  processor.Process(LOST);
  EXPECT_EQ(processor.QueuedCount(), 2u);
  EXPECT_EQ(g_CommandLog, std::vector<std::string>{"First"});
  EXPECT_EQ(processor.RunningCommandJournalId(), 0);
  FinishRunning();
  FinishRunning();
  FinishRunning();
  EXPECT_EQ(g_CommandLog, (std::vector<std::string>{"First", "Second", "Other"}));
  EXPECT_EQ(processor.RunningCommand(), nullptr);
  EXPECT_EQ(processor.RunningCommandJournalId(), -1);
}

TEST_F(CommandProcessorTest, ConditionsAreCheckedWhenQueuingAndAgainAtTheHead) {
  Add({"Running", 50});
  // Guard returns the flag its condition reads, so the test can change the answer while the
  // command sits in the queue.
  auto waiting = Add({"Waiting", 30}).Guard();
  Add({"Last", 10});
  auto neverQueued = Add({"Refused", 40}).Guard();
  *neverQueued = false;
  processor.Process(WON);
  EXPECT_EQ(processor.QueuedCount(), 2u);  // Waiting and Last
  *waiting = false;
  FinishRunning();  // Waiting reaches the head, fails and is dropped; Last starts
  EXPECT_EQ(g_CommandLog, (std::vector<std::string>{"Running", "Last"}));
  EXPECT_EQ(processor.QueuedCount(), 0u);
  // Each guarded condition was prepared and evaluated when queuing; Waiting again at the head.
  EXPECT_EQ(g_ConditionLog, (std::vector<std::string>{"Refused.Prepare", "Refused.IsTrue", "Waiting.Prepare",
                                                      "Waiting.IsTrue", "Waiting.IsTrue"}));
  FinishRunning();
  *waiting = true;
  // Being dropped at the head cost Waiting only its place in the queue. It is still registered, so
  // it runs again between Running and Last, while Refused is still held back by its flag.
  ProcessToTheEnd(WON);
  EXPECT_EQ(g_CommandLog, (std::vector<std::string>{"Running", "Last", "Running", "Waiting", "Last"}));
}

TEST_F(CommandProcessorTest, AllQueuedFailingAtTheHeadRunsNothing) {
  Add({"Running", 50});
  auto a = Add({"A", 30}).Guard();
  auto b = Add({"B", 20}).Guard();
  processor.Process(WON);
  *a = *b = false;
  // One finish has to pass over both failing commands and stop cleanly at an empty queue.
  FinishRunning();
  EXPECT_EQ(processor.RunningCommand(), nullptr);
  EXPECT_EQ(processor.QueuedCount(), 0u);
  EXPECT_EQ(g_CommandLog, std::vector<std::string>{"Running"});
}

TEST_F(CommandProcessorTest, ABlockingCommandDiscardsWhatLaterProcessingQueued) {
  Add({"Dialog", 50, {"Won"}, true, true});
  Add({"Ad", 10, {"Lost"}});
  processor.Process(WON);
  processor.Process(LOST);
  // Ad was queued after Dialog had started and from another category, yet the end of Dialog
  // discards it as well.
  EXPECT_EQ(processor.QueuedCount(), 1u);
  FinishRunning();
  EXPECT_EQ(processor.RunningCommand(), nullptr);
  EXPECT_EQ(g_CommandLog, std::vector<std::string>{"Dialog"});
}

TEST_F(CommandProcessorTest, ADisposedCommandEndsWithoutRunning) {
  ScriptCommand& once = Add({"Once", 30, {"Won", "Lost"}, false});
  auto dispose = once.DisposeWhen();
  Add({"Next", 10});
  *dispose = true;
  ProcessToTheEnd(WON);
  EXPECT_EQ(g_CommandLog, std::vector<std::string>{"Next"});
  EXPECT_EQ(once.Runs, 0);
  EXPECT_TRUE(NamesOf(LOST).empty());  // not repeatable: ended, so gone
}

TEST_F(CommandProcessorTest, InitializeGivesEveryCommandAndConditionTheLocator) {
  ScriptCommand& a = Add({"A", 1});
  // The conditions are added after registration, so only the later Initialize can reach them.
  a.Guard();
  a.DisposeWhen();
  EXPECT_TRUE(g_ConditionLog.empty());  // registered without initialising
  processor.Initialize();
  EXPECT_EQ(g_ConditionLog, (std::vector<std::string>{"A.SetContexts", "ADispose.SetContexts"}));
  // Asking for initialisation at registration needs a locator, and this processor was never given
  // one.
  CommandProcessor noLocator;
  EXPECT_THROW(noLocator.RegisterCommand(std::make_shared<ScriptCommand>(CommandCase{"B"}), true),
               std::logic_error);
}

TEST_F(CommandProcessorTest, UnknownCategoryDoesNothing) {
  Add({"A", 1});
  processor.Process(HashString("Nobody"));
  EXPECT_EQ(processor.RunningCommand(), nullptr);
  EXPECT_TRUE(g_CommandLog.empty());
}

TEST_F(CommandProcessorTest, ALateFinishAfterClearOrDestructionReportsToNobody) {
  // The test holds its own pointer, so the command outlives both Clear and the inner processor and
  // can still be finished afterwards.
  std::shared_ptr<ScriptCommand> stale = std::make_shared<ScriptCommand>(CommandCase{"Stale", 10});
  processor.RegisterCommand(stale, false);
  processor.Process(WON);
  processor.Clear();
  processor.RegisterDependencyLocator(&locator);
  ScriptCommand& fresh = Add({"Fresh", 10});
  processor.Process(WON);
  stale->Finish();  // must not end Fresh
  EXPECT_EQ(processor.RunningCommand(), &fresh);

  {
    CommandProcessor gone;
    // Works without a locator because initialisation is not requested. This second run gives the
    // last "Stale" in the log.
    gone.RegisterCommand(stale, false);
    gone.Process(WON);
    EXPECT_EQ(gone.RunningCommand(), stale.get());
  }
  stale->Finish();  // the processor is gone: nothing is called
  EXPECT_EQ(g_CommandLog, (std::vector<std::string>{"Stale", "Fresh", "Stale"}));
}

}  // namespace
