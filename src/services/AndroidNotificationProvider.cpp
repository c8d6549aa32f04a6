#include "services/AndroidNotificationProvider.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <ratio>
#include <string>

#include "platform/sdk/OutsideSdks.h"
#include "platform/text/Log.h"
#include "services/NotificationsSettings.h"
#include "settings/SettingsManagerBase.h"
#include "settings/SettingsResources.h"

namespace Ostrel::Game {

using namespace Framework;

namespace {
std::string OrDefault(const std::string& text, const char* fallback) {
  return text.empty() ? fallback : text;
}

// TimeSpan counts 100-nanosecond ticks.
using Ticks = std::chrono::duration<long long, std::ratio<1, 10'000'000>>;
using ClockPeriod = WallClock::TimePoint::period;
static_assert(std::ratio_less_equal_v<ClockPeriod, Ticks::period> ||
                  std::ratio_divide<ClockPeriod, Ticks::period>::den == 1,
              "a clock coarser than a tick counts in whole ticks");

// The longest delay from `now` that the clock can still hold, in ticks.
long long LongestDelay(WallClock::TimePoint now) {
  if constexpr (std::ratio_less_equal_v<ClockPeriod, Ticks::period>) {
    // A clock as fine as a tick or finer (the desktop's): `now` is rounded up, so now + the delay
    // never passes the clock's last time.
    const long long last = std::chrono::floor<Ticks>(WallClock::TimePoint::max().time_since_epoch()).count();
    const long long from = std::chrono::ceil<Ticks>(now.time_since_epoch()).count();
    return last - std::max(from, 0LL);
  } else {
    // A coarser clock (the browser's counts microseconds): its room in ticks may pass what a long
    // long holds, and then every delay a TimeSpan can say fits.
    using PerUnit = std::ratio_divide<ClockPeriod, Ticks::period>;
    const long long room = (WallClock::TimePoint::max() - now).count();
    const long long most = std::numeric_limits<long long>::max();
    return room > most / PerUnit::num ? most : room * PerUnit::num;
  }
}
}  // namespace

AndroidNotificationProvider::AndroidNotificationProvider()
    : AndroidNotificationProvider(OutsideSdks::Notifications()) {}

void AndroidNotificationProvider::Initialize(const NotificationsSettings& notificationsSettings) {
  m_Settings = &notificationsSettings;
  m_Device.Initialize();
}

void AndroidNotificationProvider::ScheduleAfresh() {
  m_Device.BeginChanges();
  Reset();
  CreateGameNotifications();
  m_Device.EndChanges();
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
  const long long longest = LongestDelay(now);
  for (std::size_t i = 0; i < settings.GameNotifications.size(); ++i) {
    const NotificationSetting& entry = settings.GameNotifications[i];
    // A reminder is due after it is scheduled, and no later than the clock can
    // count.
    if (entry.TimeSpan < 0 || entry.TimeSpan > longest) {
      Log::Error(std::string(SettingsResources::FOLDER) + "/" + SettingsManagerBase::SETTINGS_CHILDREN_PATH +
                 "/" + (settings.Name().empty() ? std::string("Notifications") : settings.Name()) +
                 ".json: GameNotifications[" + std::to_string(i) +
                 "].TimeSpan: " + std::to_string(entry.TimeSpan) + " is not a delay from now (0 to " +
                 std::to_string(longest) + " ticks of 100 ns); that reminder is not scheduled");
      continue;
    }
    LocalNotification notification;
    notification.Title = OrDefault(entry.Title.GetTranslation(), DEFAULT_TITLE);
    notification.Text = OrDefault(entry.Text.GetTranslation(), DEFAULT_TEXT);
    notification.FireTime =
        now + std::chrono::duration_cast<WallClock::TimePoint::duration>(Ticks(entry.TimeSpan));
    notification.SmallIcon = entry.SmallIconId;
    notification.LargeIcon = entry.LargeIconId;
    m_Device.SendNotification(notification, channel);
  }
}

}  // namespace Ostrel::Game
