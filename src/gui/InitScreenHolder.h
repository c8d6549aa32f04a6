#pragma once
// The init scene's screen holder. The init scene shows no screens; the holder is its one service.

#include "core/IContext.h"
#include "core/IInitializable.h"
#include "platform/Component.h"

namespace Ostrel::Game {

class InitScreenHolder final : public Framework::Component,
                               public Framework::IInitializable<Framework::IContext> {
  OSTREL_KEYS(InitScreenHolder, Framework::Component, Framework::IInitializable<Framework::IContext>)

 public:
  void Initialize(Framework::IContext& /*context*/) override {}
  void DeInitialize() override {}
};

}  // namespace Ostrel::Game
