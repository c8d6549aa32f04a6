#pragma once
// The desktop's local notifications: nothing is shown; the reminders that would be pending are
// kept in "notifications.json" in the data folder, rewritten whole (atomically) at every change,
// so a person can see what a phone would fire and when:
//
//   {"channels":[{"id":...,"name":...,"importance":3,"description":...}],
//    "notifications":[{"channel":...,"title":...,"text":...,"fireTime":"2025-03-02T10:00:00Z",
//                      "smallIcon":...,"largeIcon":...}]}
//
// Cancelling empties the list of notifications; channels stay registered. Between BeginChanges and
// EndChanges the file is written once, at the end (each write waits for the disk). Main thread only.

#include <string>
#include <vector>

#include "platform/sdk/ILocalNotifications.h"

namespace Ostrel::Framework {

class LocalNotificationSchedule final : public ILocalNotifications {
 public:
  static constexpr const char* FILE_KEY = "notifications.json";

  void Initialize() override;
  void CancelAllNotifications() override;
  void RegisterChannel(const std::string& id, const std::string& name, int importance,
                       const std::string& description) override;
  void SendNotification(const LocalNotification& notification, const std::string& channelId) override;
  void BeginChanges() override { m_Deferred = true; }
  void EndChanges() override;

  // A fire time as written in the file (UTC, whole seconds).
  static std::string FormatTime(WallClock::TimePoint time);

 private:
  struct Channel {
    std::string Id, Name, Description;
    int Importance = 0;
  };
  struct Pending {
    LocalNotification Notification;
    std::string ChannelId;
  };
  // Rewrites the file, or only notes that it is due while changes are deferred.
  void Write();

  std::vector<Channel> m_Channels;
  std::vector<Pending> m_Pending;
  bool m_Deferred = false, m_Due = false;
};

}  // namespace Ostrel::Framework
