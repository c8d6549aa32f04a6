#pragma once
// Asks the player to rate the game: shows the rating dialog on top and, once it has closed, records
// the answer in the profile and saves. Rating with four or five stars opens the game's store page;
// fewer stars count as rated and open nothing. Closing it any other way counts as a put-off.
//
// It finishes on every path: without a screen holder, when the dialog is not part of the build, when
// showing it failed, and when the holder went away while it was open (then nothing is recorded).

#include <memory>
#include <string>
#include <vector>

#include "commands/Command.h"
#include "gamecommands/CommandCategories.h"
#include "platform/objects/ObjectRef.h"
#include "platform/tasks/Task.h"

namespace Ostrel::Framework {
class IScreenHolder;
}

namespace Ostrel::Game {

class IRateUsDialog;
class User;

class ShowRateUsCommand final : public Framework::Command {
 public:
  static constexpr const char* NO_RATE_US_SCREEN =
      "The rating dialog's template is missing from this build: no rating is asked";
  static constexpr const char* RATE_US_NOT_SHOWN = "The rating dialog could not be shown";

  ShowRateUsCommand(int priority, const std::vector<CommandCategories>& categories, bool repeatable,
                    std::unique_ptr<Framework::Condition> condition);

  // The base text, " - ", and the dialog's full class name.
  std::string ToString() const override;

  // Records how the dialog closed: counts it, saves, and opens the store page for 4 or 5 stars.
  static void RecordAnswer(User& user, const IRateUsDialog& dialog);

 protected:
  void OnExecute() override;
  void OnSetContexts(const Framework::ILocator<Framework::Object>& locator) override;

 private:
  static Framework::Task<> ShowDialog(std::shared_ptr<ShowRateUsCommand> self);
  // The screen settings name a template for the dialog that this build has.
  static bool DialogInBuild();

  Framework::IScreenHolder* m_ScreenHolder = nullptr;
  Framework::ObjectRef<User> m_User;
};

}  // namespace Ostrel::Game
