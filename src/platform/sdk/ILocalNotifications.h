#pragma once
// The device's local notifications, by role: reminders the device shows at a given local time on
// a channel the application registered.

#include <string>

#include "platform/loop/WallClock.h"

namespace Ostrel::Framework {

struct LocalNotification {
  std::string Title;
  std::string Text;
  WallClock::TimePoint FireTime;
  std::string SmallIcon;
  std::string LargeIcon;
};

class ILocalNotifications {
 public:
  // The platform's default importance of a channel.
  static constexpr int DEFAULT_IMPORTANCE = 3;

  virtual ~ILocalNotifications() = default;
  virtual void Initialize() = 0;
  // Cancels every scheduled and shown notification of the application.
  virtual void CancelAllNotifications() = 0;
  virtual void RegisterChannel(const std::string& id, const std::string& name, int importance,
                               const std::string& description) = 0;
  virtual void SendNotification(const LocalNotification& notification, const std::string& channelId) = 0;
  // The changes between the two may be stored once, at EndChanges, instead of one by one (the
  // game's reminders scheduled afresh at every start). Not nested.
  virtual void BeginChanges() {}
  virtual void EndChanges() {}
};

}  // namespace Ostrel::Framework
