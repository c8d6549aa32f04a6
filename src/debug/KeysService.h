#pragma once
// The debug keys and the tester console. No keys are bound yet.

#include "core/IContext.h"
#include "core/IInitializable.h"
#include "core/IUpdateable.h"
#include "platform/objects/Object.h"

namespace Ostrel::Game {

class KeysService final : public Framework::Object,
                          public Framework::IInitializable<Framework::IContext>,
                          public Framework::IUpdateable {
  OSTREL_KEYS(KeysService, Framework::Object, Framework::IInitializable<Framework::IContext>,
              Framework::IUpdateable)

 public:
  void Initialize(Framework::IContext& /*context*/) override {}
  void DeInitialize() override {}
  void OnUpdate() override {}
};

}  // namespace Ostrel::Game
