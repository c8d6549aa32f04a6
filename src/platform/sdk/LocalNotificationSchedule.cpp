/*
 * Keeps channels and pending reminders in memory and mirrors both to one JSON file. Each change
 * updates its list and then calls Write, which rewrites the file or, between BeginChanges and
 * EndChanges, only marks it as due.
 */
#include "platform/sdk/LocalNotificationSchedule.h"

#include <algorithm>
#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/storage/Storage.h"
#include "platform/text/Log.h"

namespace Ostrel::Framework {

std::string LocalNotificationSchedule::FormatTime(WallClock::TimePoint time) {
  std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

// Only memory is cleared: the file keeps its former contents until the next change is written.
void LocalNotificationSchedule::Initialize() {
  m_Channels.clear();
  m_Pending.clear();
}

void LocalNotificationSchedule::CancelAllNotifications() {
  m_Pending.clear();
  Write();
}

void LocalNotificationSchedule::RegisterChannel(const std::string& id, const std::string& name,
                                                int importance, const std::string& description) {
  // Registering an id again replaces the old entry and moves it to the end of the list, so ids
  // stay unique.
  std::erase_if(m_Channels, [&](const Channel& c) { return c.Id == id; });
  m_Channels.push_back({id, name, description, importance});
  Write();
}

void LocalNotificationSchedule::SendNotification(const LocalNotification& notification,
                                                 const std::string& channelId) {
  m_Pending.push_back({notification, channelId});
  Write();
}

void LocalNotificationSchedule::EndChanges() {
  // Must be lowered before Write, which would otherwise just mark the file as due again.
  m_Deferred = false;
  if (m_Due) Write();
}

void LocalNotificationSchedule::Write() {
  // Sets the mark while deferred and clears it when writing for real. A cancel and three sends
  // between BeginChanges and EndChanges thus cost one write, and a pair with no change between
  // costs none.
  m_Due = m_Deferred;
  if (m_Deferred) return;
  nlohmann::ordered_json file;
  file["channels"] = nlohmann::ordered_json::array();
  for (const Channel& c : m_Channels)
    file["channels"].push_back(
        {{"id", c.Id}, {"name", c.Name}, {"importance", c.Importance}, {"description", c.Description}});
  file["notifications"] = nlohmann::ordered_json::array();
  for (const Pending& p : m_Pending)
    file["notifications"].push_back({{"channel", p.ChannelId},
                                     {"title", p.Notification.Title},
                                     {"text", p.Notification.Text},
                                     {"fireTime", FormatTime(p.Notification.FireTime)},
                                     {"smallIcon", p.Notification.SmallIcon},
                                     {"largeIcon", p.Notification.LargeIcon}});
  try {
    Storage::CreateFolder("");
    Storage::WriteText(FILE_KEY, file.dump(2) + "\n");
  } catch (const StorageError& e) {
    // The lists survive a failed write, so the next successful one contains these changes too.
    Log::Warning(std::string("Notifications: the schedule file could not be written: ") + e.what());
  }
}

}  // namespace Ostrel::Framework
