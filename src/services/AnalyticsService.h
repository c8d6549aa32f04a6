#pragma once
// Reports the game's analytics events. No analytics sink is wired in yet, so nothing is reported.

#include "core/IContext.h"
#include "core/IInitializable.h"
#include "core/IStarteable.h"
#include "platform/Object.h"

namespace Ostrel::Game {

class AnalyticsService final : public Framework::Object,
                               public Framework::IInitializable<Framework::IContext>,
                               public Framework::IStarteable {
  OSTREL_KEYS(AnalyticsService, Framework::Object, Framework::IInitializable<Framework::IContext>,
              Framework::IStarteable)

 public:
  void Initialize(Framework::IContext& /*context*/) override {}
  void DeInitialize() override {}
  void OnStart() override {}
};

}  // namespace Ostrel::Game
