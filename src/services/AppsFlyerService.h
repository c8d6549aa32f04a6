#pragma once
// Starts the attribution SDK at launch. No attribution SDK is linked into this build, so there is nothing to
// start.

#include "core/IContext.h"
#include "core/IInitializable.h"
#include "platform/objects/Object.h"

namespace Ostrel::Game {

class AppsFlyerService final : public Framework::Object,
                               public Framework::IInitializable<Framework::IContext> {
  OSTREL_KEYS(AppsFlyerService, Framework::Object, Framework::IInitializable<Framework::IContext>)

 public:
  void Initialize(Framework::IContext& /*context*/) override {}
  void DeInitialize() override {}
};

}  // namespace Ostrel::Game
