#pragma once
// Runs the game's commands when their moment comes (the rating prompt). No commands are filed yet.

#include "core/IContext.h"
#include "core/IInitializable.h"
#include "core/IStarteable.h"
#include "platform/objects/Object.h"

namespace Ostrel::Game {

class CommandService final : public Framework::Object,
                             public Framework::IInitializable<Framework::IContext>,
                             public Framework::IStarteable {
  OSTREL_KEYS(CommandService, Framework::Object, Framework::IInitializable<Framework::IContext>,
              Framework::IStarteable)

 public:
  void Initialize(Framework::IContext& /*context*/) override {}
  void DeInitialize() override {}
  void OnStart() override {}
};

}  // namespace Ostrel::Game
