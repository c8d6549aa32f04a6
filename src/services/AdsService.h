#pragma once
// Shows rewarded videos for the boosts. No video provider is wired in yet, so no video is offered.

#include "core/IContext.h"
#include "core/IInitializable.h"
#include "core/IStarteable.h"
#include "core/IUpdateable.h"
#include "platform/Object.h"

namespace Ostrel::Game {

class AdsService final : public Framework::Object,
                         public Framework::IInitializable<Framework::IContext>,
                         public Framework::IStarteable,
                         public Framework::IUpdateable {
  OSTREL_KEYS(AdsService, Framework::Object, Framework::IInitializable<Framework::IContext>,
              Framework::IStarteable, Framework::IUpdateable)

 public:
  void Initialize(Framework::IContext& /*context*/) override {}
  void DeInitialize() override {}
  void OnStart() override {}
  void OnUpdate() override {}
};

}  // namespace Ostrel::Game
