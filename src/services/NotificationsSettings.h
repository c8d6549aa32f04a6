#pragma once
// The notification channel and the reminders the game schedules. Empty channel texts fall back to
// the game's defaults when the channel is made.

#include <string>
#include <vector>

#include "services/NotificationSetting.h"
#include "settings/SettingsAsset.h"

namespace Ostrel::Game {

class NotificationsSettings final : public Framework::SettingsAsset {
  OSTREL_SETTINGS(NotificationsSettings, Framework::SettingsAsset)

  std::string GameChannelId;
  std::string GameChannelName;
  std::string GameChannelDescription;
  std::vector<NotificationSetting> GameNotifications;
  // A second channel that nothing schedules on.
  std::string FreePointsChannelId;
  std::string FreePointsChannelName;
  std::string FreePointsChannelDescription;
  NotificationSetting FreePointsNotification;

  template <class V>
  void VisitFields(V& v) {
    v("GameChannelId", GameChannelId);
    v("GameChannelName", GameChannelName);
    v("GameChannelDescription", GameChannelDescription);
    v("GameNotifications", GameNotifications);
    v("FreePointsChannelId", FreePointsChannelId);
    v("FreePointsChannelName", FreePointsChannelName);
    v("FreePointsChannelDescription", FreePointsChannelDescription);
    v("FreePointsNotification", FreePointsNotification);
  }
};

}  // namespace Ostrel::Game
