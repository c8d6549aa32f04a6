#include "gamecommands/ShowRateUsCommand.h"

#include "game/SettingsManager.h"
#include "graph/GeneralSettings.h"
#include "gui/RateUsScreen.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/loop/Application.h"
#include "platform/text/Format.h"
#include "platform/text/Log.h"
#include "profile/User.h"
#include "screens/IScreenHolder.h"
#include "screens/IScreenSettingsLoader.h"
#include "settings/SettingsManagerBase.h"

namespace Ostrel::Game {

using namespace Framework;

namespace {

std::vector<HashString> Keys(const std::vector<CommandCategories>& categories) {
  std::vector<HashString> keys;
  keys.reserve(categories.size());
  for (CommandCategories category : categories) keys.push_back(CategoryKey(category));
  return keys;
}

}  // namespace

ShowRateUsCommand::ShowRateUsCommand(int priority, const std::vector<CommandCategories>& categories,
                                     bool repeatable, std::unique_ptr<Condition> condition)
    : Command(priority, Keys(categories), repeatable, /*blocking*/ true, /*important*/ true) {
  m_Condition = std::move(condition);
}

std::string ShowRateUsCommand::ToString() const {
  return Format("{0} - {1}", Command::ToString(), FullTypeName<RateUsScreen>());
}

void ShowRateUsCommand::OnSetContexts(const ILocator<Object>& locator) {
  m_ScreenHolder = locator.Get<IScreenHolder>();
  m_User = locator.Get<User>();
}

void ShowRateUsCommand::OnExecute() {
  ShowDialog(std::static_pointer_cast<ShowRateUsCommand>(shared_from_this())).Forget();
}

bool ShowRateUsCommand::DialogInBuild() {
  if (!SettingsManagerBase::Has<IScreenSettingsLoader>()) return false;
  const std::string* path =
      SettingsManagerBase::Get<IScreenSettingsLoader>()->GetScreenAsset(ShortTypeName<RateUsScreen>());
  return path && !path->empty() && ObjectTemplate::Find(*path);
}

Task<> ShowRateUsCommand::ShowDialog(std::shared_ptr<ShowRateUsCommand> self) {
  IScreenHolder* holder = self->m_ScreenHolder;
  if (!holder) {
    self->Finish();
    co_return;
  }
  // The holder would report a dialog it cannot load as a failed show: asked after every won level,
  // that is not news, only a part still to come.
  if (!DialogInBuild()) {
    Log::Warning(NO_RATE_US_SCREEN);
    self->Finish();
    co_return;
  }
  auto* operation = holder->Show(RateUsScreen::ID, true);
  auto hidden = operation->WaitForHide();
  // Null when the show failed (reported by the holder) or the holder is gone; the holder is not
  // touched again either way.
  RateUsScreen* view = co_await hidden;
  if (!view) {
    Log::Warning(RATE_US_NOT_SHOWN);
  } else if (User* user = self->m_User.Get(); user && user->Data.CommonData) {
    // Counted by the class that was shown, which the session-count condition asks about.
    user->SessionData.AddScreenShow(KeyOf<RateUsScreen>());
    RecordAnswer(*user, *view);
  }
  self->Finish();
}

void ShowRateUsCommand::RecordAnswer(User& user, const IRateUsDialog& dialog) {
  CommonUserData& data = *user.Data.CommonData;
  if (dialog.GetLastCloseState() == IRateUsDialog::CloseState::RateUsClicked) {
    ++data.RateUsDialogRated;
    user.Save();
    if (dialog.Stars() > 3) {
      if (GeneralSettings* general = SettingsManager::GeneralSettings())
        Application::OpenURL(general->StoreUrl());
    }
  } else {
    ++data.RateUsDialogShowCount;
    user.Save();
  }
}

}  // namespace Ostrel::Game
