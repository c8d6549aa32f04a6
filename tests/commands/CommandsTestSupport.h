#pragma once
// Small commands and conditions for pipeline tests: a command logs "<name>" when it starts and
// finishes at once or when told; a condition reads a flag and logs its calls.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "commands/Command.h"
#include "commands/Condition.h"

namespace Ostrel::Framework::Testing {

inline std::vector<std::string> g_CommandLog;    // commands started, in order
inline std::vector<std::string> g_ConditionLog;  // condition calls, in order

class FlagCondition final : public Condition {
 public:
  FlagCondition(std::string name, std::shared_ptr<bool> flag)
      : m_Name(std::move(name)), m_Flag(std::move(flag)) {}
  bool IsTrue() override {
    g_ConditionLog.push_back(m_Name + ".IsTrue");
    return *m_Flag;
  }
  void Prepare() override { g_ConditionLog.push_back(m_Name + ".Prepare"); }
  void SetContexts(const ILocator<Object>&) override { g_ConditionLog.push_back(m_Name + ".SetContexts"); }

 private:
  std::string m_Name;
  std::shared_ptr<bool> m_Flag;
};

struct CommandCase {
  std::string Name;
  int Priority = 0;
  std::vector<std::string> Categories{"Won"};
  bool Repeatable = true;
  bool Blocking = false;
  // Finishes inside OnExecute instead of waiting for FinishRunning.
  bool FinishAtOnce = false;
};

class ScriptCommand final : public Command {
 public:
  explicit ScriptCommand(const CommandCase& entry)
      : Command(entry.Priority, Keys(entry.Categories), entry.Repeatable, entry.Blocking, false),
        Name(entry.Name),
        FinishAtOnce(entry.FinishAtOnce) {}

  // Guards the command by a flag (true at first) that the test can flip.
  std::shared_ptr<bool> Guard() {
    auto flag = std::make_shared<bool>(true);
    m_Condition = std::make_unique<FlagCondition>(Name, flag);
    return flag;
  }
  std::shared_ptr<bool> DisposeWhen() {
    auto flag = std::make_shared<bool>(false);
    m_DisposeCondition = std::make_unique<FlagCondition>(Name + "Dispose", flag);
    return flag;
  }

  std::string Name;
  bool FinishAtOnce;
  int Runs = 0;

 protected:
  void OnExecute() override {
    ++Runs;
    g_CommandLog.push_back(Name);
    if (FinishAtOnce) Finish();
  }

 private:
  static std::vector<HashString> Keys(const std::vector<std::string>& names) {
    std::vector<HashString> keys;
    for (const std::string& name : names) keys.emplace_back(name);
    return keys;
  }
};

}  // namespace Ostrel::Framework::Testing
