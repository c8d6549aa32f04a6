#pragma once
// Adapts the target frame rate to what is on screen. The frame rate is not adapted yet: it only keeps the
// focus flag.

#include "core/IContext.h"
#include "core/IInitializable.h"
#include "core/IUpdateable.h"
#include "platform/objects/Object.h"

namespace Ostrel::Game {

class DynamicFpsService final : public Framework::Object,
                                public Framework::IInitializable<Framework::IContext>,
                                public Framework::IUpdateable {
  OSTREL_KEYS(DynamicFpsService, Framework::Object, Framework::IInitializable<Framework::IContext>,
              Framework::IUpdateable)

 public:
  void Initialize(Framework::IContext& /*context*/) override {}
  void DeInitialize() override {}
  void OnUpdate() override {}

 private:
  bool m_HasFocus = true;
};

}  // namespace Ostrel::Game
