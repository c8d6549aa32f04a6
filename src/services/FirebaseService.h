#pragma once
// Starts analytics and crash reporting at launch. No such SDK is linked into this build, so it stays
// uninitialised.

#include "core/IContext.h"
#include "core/IInitializable.h"
#include "platform/objects/Object.h"

namespace Ostrel::Game {

class FirebaseService final : public Framework::Object,
                              public Framework::IInitializable<Framework::IContext> {
  OSTREL_KEYS(FirebaseService, Framework::Object, Framework::IInitializable<Framework::IContext>)

 public:
  // Set once the outside SDK reported that it is ready.
  bool IsInitialized = false;

  void Initialize(Framework::IContext& /*context*/) override {}
  void DeInitialize() override {}
};

}  // namespace Ostrel::Game
