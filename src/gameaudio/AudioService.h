#pragma once
// The player's mute switches for music and sound effects. Not wired to the profile yet.

#include "core/IContext.h"
#include "core/IInitializable.h"
#include "core/IStarteable.h"
#include "platform/objects/Object.h"

namespace Ostrel::Game {

class AudioService final : public Framework::Object,
                           public Framework::IInitializable<Framework::IContext>,
                           public Framework::IStarteable {
  OSTREL_KEYS(AudioService, Framework::Object, Framework::IInitializable<Framework::IContext>,
              Framework::IStarteable)

 public:
  void Initialize(Framework::IContext& /*context*/) override {}
  void DeInitialize() override {}
  void OnStart() override {}
};

}  // namespace Ostrel::Game
