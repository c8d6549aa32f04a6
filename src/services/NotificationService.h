#pragma once
// Schedules the reminder notifications. No notification provider is wired in yet, so nothing is scheduled.

#include "core/IContext.h"
#include "core/IInitializable.h"
#include "core/IStarteable.h"
#include "platform/objects/Object.h"

namespace Ostrel::Game {

class NotificationService final : public Framework::Object,
                                  public Framework::IInitializable<Framework::IContext>,
                                  public Framework::IStarteable {
  OSTREL_KEYS(NotificationService, Framework::Object, Framework::IInitializable<Framework::IContext>,
              Framework::IStarteable)

 public:
  void Initialize(Framework::IContext& /*context*/) override {}
  void DeInitialize() override {}
  void OnStart() override {}
};

}  // namespace Ostrel::Game
