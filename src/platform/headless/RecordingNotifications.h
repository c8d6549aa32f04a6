/*
 * Stands in for the device's notification service by storing what it is given. Each call is logged
 * first and then applied to the channel or pending list, so a test can check both the order of
 * calls and the resulting state. Nothing is ever delivered, so a notification stays pending until
 * everything is cancelled.
 */
#pragma once
// The device's local notifications for tests and headless runs: keeps the registered channels and
// the pending notifications in memory, and every call in order.

#include <string>
#include <vector>

#include "platform/sdk/ILocalNotifications.h"

namespace Ostrel::Framework {

class RecordingNotifications final : public ILocalNotifications {
 public:
  struct Channel {
    std::string Id, Name, Description;
    int Importance = 0;
  };
  struct Pending {
    LocalNotification Notification;
    std::string ChannelId;
  };

  void Initialize() override { m_Calls.push_back("Initialize"); }
  void CancelAllNotifications() override {
    m_Calls.push_back("CancelAll");
    // Channels and the call log survive a cancel.
    m_Pending.clear();
  }
  void RegisterChannel(const std::string& id, const std::string& name, int importance,
                       const std::string& description) override {
    m_Calls.push_back("RegisterChannel(" + id + ")");
    // Registering the same id twice keeps both entries.
    m_Channels.push_back({id, name, description, importance});
  }
  void SendNotification(const LocalNotification& notification, const std::string& channelId) override {
    m_Calls.push_back("Send(" + channelId + ")");
    // The channel id is stored unchecked, so it need not be registered.
    m_Pending.push_back({notification, channelId});
  }

  // The getters return references to the live lists, which later calls change.
  const std::vector<std::string>& Calls() const { return m_Calls; }
  const std::vector<Channel>& Channels() const { return m_Channels; }
  const std::vector<Pending>& PendingNotifications() const { return m_Pending; }

 private:
  std::vector<std::string> m_Calls;
  std::vector<Channel> m_Channels;
  std::vector<Pending> m_Pending;
};

}  // namespace Ostrel::Framework
