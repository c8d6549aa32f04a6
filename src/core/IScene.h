#pragma once
// What the loading sequence sees of a scene: its scene component, found on one of the scene's root
// objects once the scene is loaded. Init runs once after the load, StartScene once after Init, and
// FinishScene once before the scene is unloaded.

#include "core/IContext.h"
#include "platform/tasks/Task.h"

namespace Ostrel::Framework {

class IScene {
 public:
  virtual ~IScene() = default;

  // The scene's context: its own, or the game context it shares; null before Init and after FinishScene.
  virtual IContext* GetContext() = 0;
  virtual Task<> Init(IContext& gameContext) = 0;
  virtual Task<> StartScene() = 0;
  virtual Task<> FinishScene() = 0;
};

}  // namespace Ostrel::Framework
