/*
 * Keeps a command's guards and its one-time end report. SetContexts and PrepareCondition reach the
 * two optional conditions, CanExecute and ShouldBeDisposed evaluate them, and Execute stores the
 * callback to which Finish later passes the starting category.
 */
#include "commands/Command.h"

#include <typeinfo>
#include <utility>

#include "platform/objects/TypeName.h"

namespace Ostrel::Framework {

namespace {

const char* Flag(bool value) {
  return value ? "True" : "False";
}

// "Ostrel::Game::ShowRateUsCommand" reads "ShowRateUsCommand"; template arguments may hold "::" too.
std::string WithoutNamespaces(const std::string& name) {
  // The search for the last "::" goes no further than the first '<', so
  // Ostrel::Game::Foo<Ostrel::Game::Bar> gives Foo<Ostrel::Game::Bar>.
  std::size_t end = name.find('<');
  std::size_t colon = name.rfind("::", end == std::string::npos ? std::string::npos : end);
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace

Command::Command(int priority, std::vector<HashString> categories, bool repeatable, bool blocking,
                 bool important)
    : Priority(priority),
      Categories(std::move(categories)),
      Repeatable(repeatable),
      Blocking(blocking),
      Important(important) {}

const std::string& Command::TypeName() const {
  if (m_TypeName.empty()) m_TypeName = WithoutNamespaces(Framework::TypeName(typeid(*this)));
  return m_TypeName;
}

std::string Command::ToString() const {
  // Priority 10 in categories A and B, repeatable but not blocking, ends in
  // _P10_CA,B_RTrue_BFalse.
  std::string text = TypeName() + "_P" + std::to_string(Priority) + "_C";
  for (std::size_t i = 0; i < Categories.size(); ++i) {
    if (i > 0) text += ",";
    text += Categories[i].ToString();
  }
  return text + "_R" + Flag(Repeatable) + "_B" + Flag(Blocking);
}

void Command::SetContexts(const ILocator<Object>& locator) {
  OnSetContexts(locator);
  if (m_Condition) m_Condition->SetContexts(locator);
  if (m_DisposeCondition) m_DisposeCondition->SetContexts(locator);
}

void Command::PrepareCondition() {
  if (m_Condition) m_Condition->Prepare();
  if (m_DisposeCondition) m_DisposeCondition->Prepare();
}

// A missing condition means yes here, while a missing dispose condition means no in
// ShouldBeDisposed.
bool Command::CanExecute() {
  return !m_Condition || m_Condition->IsTrue();
}

bool Command::ShouldBeDisposed() {
  return m_DisposeCondition && m_DisposeCondition->IsTrue();
}

void Command::Execute(const HashString& category, FinishAction action) {
  // Both members are stored before OnExecute, which may call Finish before it returns.
  m_StartedFromCategory = category;
  m_OnFinishAction = std::move(action);
  OnExecute();
}

void Command::Finish() {
  // Emptied before the call, so a second Finish, even one made from inside the action, finds
  // nothing to run.
  FinishAction action = std::exchange(m_OnFinishAction, nullptr);
  if (!action) return;
  // The action may drop the last hold on this command: nothing of it is touched afterwards.
  HashString category = m_StartedFromCategory;
  action(category);
}

}  // namespace Ostrel::Framework
