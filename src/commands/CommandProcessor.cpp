/*
 * Holds registered commands in a flat list and in one sorted list per category, and moves them
 * through a single queue into one running slot. Process fills the queue and Execute takes from it;
 * when the running command ends, its callback enters CommandFinished, which frees the slot,
 * applies the end rules in CommandExecutionEnd and calls Execute again. The queue is shared by all
 * categories, so a command waiting there may come from an earlier Process call for another one.
 */
#include "commands/CommandProcessor.h"

#include <algorithm>
#include <stdexcept>

namespace Ostrel::Framework {

CommandProcessor::~CommandProcessor() {
  ReleaseRunningCommand();
}

const ILocator<Object>& CommandProcessor::Locator() const {
  if (!m_DependencyLocator) throw std::logic_error("The command processor has no dependency locator");
  return *m_DependencyLocator;
}

void CommandProcessor::RegisterCommands(std::span<const std::shared_ptr<Command>> commands, bool initialize) {
  for (const auto& command : commands) RegisterCommand(command, initialize);
}

void CommandProcessor::RegisterCommand(const std::shared_ptr<Command>& command, bool initialize) {
  if (!command) throw std::invalid_argument("Cannot register a null command");
  m_AllCommands.push_back(command);
  // Needs the locator to be set already, or Locator throws; with initialize false this can wait
  // until Initialize.
  if (initialize) command->SetContexts(Locator());
  for (const HashString& category : command->Categories) AddCommand(category, command);
}

void CommandProcessor::AddCommand(const HashString& category, const std::shared_ptr<Command>& command) {
  auto& list = m_Commands[category];
  list.push_back(command);
  // The sort is stable, so equal priorities stay in the order they were added: 5, 10, 5 becomes
  // 10, first 5, second 5.
  std::stable_sort(list.begin(), list.end(),
                   [](const auto& a, const auto& b) { return a->Priority > b->Priority; });
}

void CommandProcessor::InitializeCommand(Command& command) {
  command.SetContexts(Locator());
}

void CommandProcessor::Initialize() {
  for (const auto& command : m_AllCommands) command->SetContexts(Locator());
}

void CommandProcessor::Clear() {
  // Must come before the reset below, which drops the pointer needed to reach the command's
  // callback.
  ReleaseRunningCommand();
  m_Commands.clear();
  m_AllCommands.clear();
  m_CommandQueue.clear();
  m_RunningCommand.reset();
  m_DependencyLocator = nullptr;
  m_RunningCommandJournalId = -1;
}

void CommandProcessor::ReleaseRunningCommand() {
  // A command still at work would otherwise report its end to a processor that is gone, or end
  // whatever runs here by then.
  if (m_RunningCommand) m_RunningCommand->m_OnFinishAction = nullptr;
}

void CommandProcessor::Process(const HashString& category) {
  auto found = m_Commands.find(category);
  if (found == m_Commands.end()) return;
  // A copy: ending a disposed command changes the category's list.
  std::vector<std::shared_ptr<Command>> commands = found->second;
  bool queued = false;
  for (const auto& command : commands) {
    command->PrepareCondition();
    if (command->ShouldBeDisposed()) {
      CommandExecutionEnd(command);
      continue;
    }
    if (command->CanExecute() && !IsInQueueOrRunning(command.get())) {
      m_CommandQueue.push_back(command);
      queued = true;
    }
  }
  if (queued) Execute(category, false);
}

void CommandProcessor::Execute(const HashString& category, bool forced) {
  if (m_RunningCommand || m_CommandQueue.empty()) return;
  std::shared_ptr<Command> next;
  bool executable = false;
  // With A, B and C queued and only A's condition false, A is dropped, B starts and C stays
  // queued. If none passes, the queue ends up empty and the last one taken runs only when forced.
  do {
    next = std::move(m_CommandQueue.front());
    m_CommandQueue.pop_front();
    executable = next->CanExecute();
  } while (!executable && !m_CommandQueue.empty());
  if (!executable && !forced) return;
  // The slot is filled before the command starts, because CommandFinished ignores a report that
  // arrives while the slot is empty, and the command may finish inside OnExecute.
  m_RunningCommand = next;
  m_RunningCommandJournalId = 0;
  // `next` keeps the command alive through OnExecute, even when it finishes inside it and is removed.
  next->Execute(category, [this](const HashString& finished) { CommandFinished(finished); });
}

void CommandProcessor::CommandFinished(const HashString& category) {
  if (!m_RunningCommand) return;
  // The slot is freed before the next Execute, which returns at once while a command is running.
  // `ended` keeps the command alive while the lists let go of it.
  std::shared_ptr<Command> ended = std::move(m_RunningCommand);
  m_RunningCommand.reset();
  m_RunningCommandJournalId = -1;
  CommandExecutionEnd(ended);
  if (!m_CommandQueue.empty()) Execute(category, false);
}

void CommandProcessor::CommandExecutionEnd(const std::shared_ptr<Command>& command) {
  if (!command) return;
  if (command->Blocking) m_CommandQueue.clear();
  if (command->Repeatable) return;
  // The argument must not refer into these lists, since erasing shifts their elements; both
  // callers pass a pointer they hold themselves.
  std::erase(m_AllCommands, command);
  for (auto& [category, list] : m_Commands) std::erase(list, command);
}

bool CommandProcessor::IsInQueueOrRunning(const Command* command) const {
  if (m_RunningCommand.get() == command) return true;
  return std::any_of(m_CommandQueue.begin(), m_CommandQueue.end(),
                     [command](const auto& queued) { return queued.get() == command; });
}

std::vector<const Command*> CommandProcessor::CommandsOf(const HashString& category) const {
  std::vector<const Command*> commands;
  auto found = m_Commands.find(category);
  if (found == m_Commands.end()) return commands;
  for (const auto& command : found->second) commands.push_back(command.get());
  return commands;
}

}  // namespace Ostrel::Framework
