#pragma once
// Runs commands one at a time. Processing a category queues, highest priority first, each of its
// commands whose condition holds and that is not already queued or running; the queue is then worked
// off: the next command starts only when the running one has finished, and only if its condition
// still holds when it reaches the head (those that no longer pass are dropped). A blocking command
// empties the queue when it ends; a command that is not repeatable is removed once it has ended.
//
//   processor.RegisterDependencyLocator(&locator);
//   processor.RegisterCommands(commands, false);
//   processor.Initialize();              // commands and conditions find their services
//   processor.Process(HashString("LevelWon"));
//
// Finish() may be called inside OnExecute(): the next queued command then starts before OnExecute()
// returns. A processor that is cleared or destroyed first lets go of its running command, whose
// later Finish() then reports to nobody.
//
// The event journal this pipeline could announce is not built: nothing records or reads events, so
// only the running command's journal id is kept.

#include <deque>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "commands/Command.h"
#include "commands/HashString.h"
#include "core/ILocator.h"

namespace Ostrel::Framework {

class CommandProcessor {
 public:
  CommandProcessor() = default;
  CommandProcessor(const CommandProcessor&) = delete;
  CommandProcessor& operator=(const CommandProcessor&) = delete;
  ~CommandProcessor();

  // Not owned: the source of services for the commands and their conditions.
  void RegisterDependencyLocator(const ILocator<Object>* locator) { m_DependencyLocator = locator; }
  void RegisterCommands(std::span<const std::shared_ptr<Command>> commands, bool initialize);
  void RegisterCommand(const std::shared_ptr<Command>& command, bool initialize);
  // Files the command under one category, keeping the category's list sorted by priority.
  void AddCommand(const HashString& category, const std::shared_ptr<Command>& command);
  void InitializeCommand(Command& command);
  // Every registered command resolves its services, in registration order.
  void Initialize();
  // Back to the state of a new processor.
  void Clear();
  void Process(const HashString& category);

  const Command* RunningCommand() const { return m_RunningCommand.get(); }
  std::size_t QueuedCount() const { return m_CommandQueue.size(); }
  const std::vector<std::shared_ptr<Command>>& AllCommands() const { return m_AllCommands; }
  // The category's commands, highest priority first; empty for an unknown category.
  std::vector<const Command*> CommandsOf(const HashString& category) const;
  int RunningCommandJournalId() const { return m_RunningCommandJournalId; }

 private:
  void Execute(const HashString& category, bool forced);
  void CommandFinished(const HashString& category);
  void CommandExecutionEnd(const std::shared_ptr<Command>& command);
  bool IsInQueueOrRunning(const Command* command) const;
  const ILocator<Object>& Locator() const;
  // The running command will not report to this processor any more.
  void ReleaseRunningCommand();

  const ILocator<Object>* m_DependencyLocator = nullptr;
  std::unordered_map<HashString, std::vector<std::shared_ptr<Command>>> m_Commands;
  std::vector<std::shared_ptr<Command>> m_AllCommands;
  std::deque<std::shared_ptr<Command>> m_CommandQueue;
  std::shared_ptr<Command> m_RunningCommand;
  int m_RunningCommandJournalId = -1;
};

}  // namespace Ostrel::Framework
