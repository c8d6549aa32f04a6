#pragma once
// Schedules the game's reminder notifications at every start: all pending ones are cancelled and a
// fresh set is counted from now, so playing regularly keeps pushing them into the future.

#include <memory>

#include "core/IContext.h"
#include "core/IInitializable.h"
#include "core/IStarteable.h"
#include "platform/objects/Object.h"
#include "services/INotificationProvider.h"

namespace Ostrel::Game {

class NotificationService final : public Framework::Object,
                                  public Framework::IInitializable<Framework::IContext>,
                                  public Framework::IStarteable {
  OSTREL_KEYS(NotificationService, Framework::Object, Framework::IInitializable<Framework::IContext>,
              Framework::IStarteable)

 public:
  // On the device's notifications (AndroidNotificationProvider).
  NotificationService();
  explicit NotificationService(std::unique_ptr<INotificationProvider> provider);
  ~NotificationService() override;

  void Initialize(Framework::IContext& context) override;
  void DeInitialize() override {}
  void OnStart() override;

 private:
  std::unique_ptr<INotificationProvider> m_Provider;
};

}  // namespace Ostrel::Game
