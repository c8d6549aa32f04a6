#pragma once
// Reports the game's analytics events. No analytics sink is wired in yet, so nothing is reported.

#include <optional>

#include "core/IContext.h"
#include "core/IInitializable.h"
#include "core/IStarteable.h"
#include "platform/objects/Object.h"
#include "screens/ScreenType.h"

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
  // The screen on top changed (fromScreen is empty for the first screen).
  void OnScreenChanged(std::optional<Framework::ScreenType> /*fromScreen*/,
                       Framework::ScreenType /*newTopScreen*/) {}
};

}  // namespace Ostrel::Game
