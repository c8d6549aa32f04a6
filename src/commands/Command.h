#pragma once
// A unit of work the pipeline runs (show a dialog, show an advertisement): filed under categories,
// ordered by priority, guarded by an optional condition. OnExecute starts the work; the command calls
// Finish() exactly once when it is done, on every path, or the pipeline stays busy for the run.
//
// Commands are shared: the processor holds them, and an asynchronous command keeps itself alive
// (shared_from_this) until it has finished, even if it was removed in the meantime.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commands/Condition.h"
#include "commands/HashString.h"
#include "core/ILocator.h"

namespace Ostrel::Framework {

class CommandProcessor;

class Command : public std::enable_shared_from_this<Command> {
 public:
  using FinishAction = std::function<void(const HashString&)>;

  Command(int priority, std::vector<HashString> categories, bool repeatable, bool blocking, bool important);
  Command(const Command&) = delete;
  Command& operator=(const Command&) = delete;
  virtual ~Command() = default;

  // Higher runs first within a category.
  const int Priority;
  const std::vector<HashString> Categories;
  // When false the command leaves the processor after it has ended once.
  bool Repeatable;
  // When true the end of this command empties the processor's queue.
  bool Blocking;
  // Kept for the rules' authors; the processor does not read it.
  bool Important;

  // "<type>_P<priority>_C<a,b>_R<True|False>_B<True|False>", for diagnostics; commands add a suffix.
  virtual std::string ToString() const;

  void SetContexts(const ILocator<Object>& locator);
  void PrepareCondition();
  bool CanExecute();
  bool HasDisposeCondition() const { return m_DisposeCondition != nullptr; }
  bool ShouldBeDisposed();
  void Execute(const HashString& category, FinishAction action);
  // Reports the end once; later calls do nothing.
  void Finish();

  // The class name of the concrete command, without namespaces.
  const std::string& TypeName() const;
  const HashString& StartedFromCategory() const { return m_StartedFromCategory; }

 protected:
  virtual void OnExecute() = 0;
  virtual void OnSetContexts(const ILocator<Object>& /*locator*/) {}

  std::unique_ptr<Condition> m_Condition;
  std::unique_ptr<Condition> m_DisposeCondition;

 private:
  friend class CommandProcessor;

  FinishAction m_OnFinishAction;
  HashString m_StartedFromCategory{""};
  // Taken from the dynamic type on first use: a constructor cannot see the concrete class.
  mutable std::string m_TypeName;
};

}  // namespace Ostrel::Framework
