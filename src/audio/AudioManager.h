#pragma once
// Plays the game's sound actions. No audio output is wired in yet, so nothing plays.

#include "core/IContext.h"
#include "core/IInitializable.h"
#include "core/IStarteable.h"
#include "core/IUpdateable.h"
#include "platform/objects/Object.h"

namespace Ostrel::Game {

class AudioManager final : public Framework::Object,
                           public Framework::IInitializable<Framework::IContext>,
                           public Framework::IStarteable,
                           public Framework::IUpdateable {
  OSTREL_KEYS(AudioManager, Framework::Object, Framework::IInitializable<Framework::IContext>,
              Framework::IStarteable, Framework::IUpdateable)

 public:
  void Initialize(Framework::IContext& /*context*/) override {}
  void DeInitialize() override {}
  void OnStart() override {}
  void OnUpdate() override {}
};

}  // namespace Ostrel::Game
