/*
 * Forwards the start-up phases to the provider it owns: Initialize hands over the settings, and
 * OnStart, which relies on them, schedules the reminders.
 */
#include "services/NotificationService.h"

#include "game/SettingsManager.h"
#include "services/AndroidNotificationProvider.h"
#include "services/NotificationsSettings.h"

namespace Ostrel::Game {

NotificationService::NotificationService()
    : NotificationService(std::make_unique<AndroidNotificationProvider>()) {}

NotificationService::NotificationService(std::unique_ptr<INotificationProvider> provider)
    : m_Provider(std::move(provider)) {}

NotificationService::~NotificationService() = default;

void NotificationService::Initialize(Framework::IContext& /*context*/) {
  // Static, so the reference given to the provider stays valid after this call when no settings
  // asset exists.
  static const NotificationsSettings defaults;
  const NotificationsSettings* settings = SettingsManager::NotificationsSettings();
  m_Provider->Initialize(settings ? *settings : defaults);
}

void NotificationService::OnStart() {
  m_Provider->ScheduleAfresh();
}

}  // namespace Ostrel::Game
