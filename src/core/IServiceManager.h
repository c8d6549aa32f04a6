#pragma once
// A dependency manager that also hears when the loading sequence has initialised and started a scene.

#include "core/IDependencyManager.h"

namespace Ostrel::Framework {

class IScene;

template <class T>
class IServiceManager : public virtual IDependencyManager<T> {
 public:
  virtual void SceneInitialized(IScene* currentScene) = 0;
  virtual void SceneStarted() = 0;
};

}  // namespace Ostrel::Framework
