#pragma once
// What schedules the game's reminders on the device.

namespace Ostrel::Game {

class NotificationsSettings;

class INotificationProvider {
 public:
  virtual ~INotificationProvider() = default;
  virtual void Initialize(const NotificationsSettings& notificationsSettings) = 0;
  // Cancels every scheduled and shown reminder of the game.
  virtual void Reset() = 0;
  virtual void CreateGameNotifications() = 0;
  // Reset, then CreateGameNotifications, stored on the device as one change where it can.
  virtual void ScheduleAfresh() {
    Reset();
    CreateGameNotifications();
  }
};

}  // namespace Ostrel::Game
