#pragma once
// Schedules the reminders through the device's local notifications (OutsideSdks, or the one
// given): one game channel, and each reminder of the settings counted from now. Empty channel
// texts and empty or untranslated reminder texts fall back to the game's own.

#include "platform/sdk/ILocalNotifications.h"
#include "services/INotificationProvider.h"

namespace Ostrel::Game {

class AndroidNotificationProvider final : public INotificationProvider {
 public:
  static constexpr const char* DEFAULT_CHANNEL_ID = "Korvane_Game_Basic";
  static constexpr const char* DEFAULT_CHANNEL_NAME = "KorvaneGame";
  static constexpr const char* DEFAULT_CHANNEL_DESCRIPTION = "Game Default Notifications";
  static constexpr const char* DEFAULT_TITLE = "Korvane";
  static constexpr const char* DEFAULT_TEXT = "Let's play with nodes!";

  AndroidNotificationProvider();
  explicit AndroidNotificationProvider(Framework::ILocalNotifications& device) : m_Device(device) {}

  void Initialize(const NotificationsSettings& notificationsSettings) override;
  void Reset() override;
  void CreateGameNotifications() override;
  void ScheduleAfresh() override;

 private:
  Framework::ILocalNotifications& m_Device;
  const NotificationsSettings* m_Settings = nullptr;
};

}  // namespace Ostrel::Game
