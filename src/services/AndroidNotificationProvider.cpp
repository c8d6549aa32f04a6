#include "services/AndroidNotificationProvider.h"

#include <chrono>
#include <string>

#include "platform/sdk/OutsideSdks.h"
#include "services/NotificationsSettings.h"

namespace Ostrel::Game {

using namespace Framework;

namespace {
std::string OrDefault(const std::string& text, const char* fallback) {
  return text.empty() ? fallback : text;
}
}  // namespace

AndroidNotificationProvider::AndroidNotificationProvider()
    : AndroidNotificationProvider(OutsideSdks::Notifications()) {}

void AndroidNotificationProvider::Initialize(const NotificationsSettings& notificationsSettings) {
  m_Settings = &notificationsSettings;
  m_Device.Initialize();
}

void AndroidNotificationProvider::Reset() {
  m_Device.CancelAllNotifications();
}

void AndroidNotificationProvider::CreateGameNotifications() {
  if (!m_Settings) return;
  const NotificationsSettings& settings = *m_Settings;
  const std::string channel = OrDefault(settings.GameChannelId, DEFAULT_CHANNEL_ID);
  m_Device.RegisterChannel(channel, OrDefault(settings.GameChannelName, DEFAULT_CHANNEL_NAME),
                           ILocalNotifications::DEFAULT_IMPORTANCE,
                           OrDefault(settings.GameChannelDescription, DEFAULT_CHANNEL_DESCRIPTION));
  const WallClock::TimePoint now = WallClock::Now();
  for (const NotificationSetting& entry : settings.GameNotifications) {
    LocalNotification notification;
    notification.Title = OrDefault(entry.Title.GetTranslation(), DEFAULT_TITLE);
    notification.Text = OrDefault(entry.Text.GetTranslation(), DEFAULT_TEXT);
    // TimeSpan counts 100-nanosecond ticks.
    notification.FireTime =
        now + std::chrono::duration_cast<WallClock::TimePoint::duration>(
                  std::chrono::duration<long long, std::ratio<1, 10'000'000>>(entry.TimeSpan));
    notification.SmallIcon = entry.SmallIconId;
    notification.LargeIcon = entry.LargeIconId;
    m_Device.SendNotification(notification, channel);
  }
}

}  // namespace Ostrel::Game
