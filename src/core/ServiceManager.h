#pragma once
// The manager of the application's and the scenes' services. Its scene notifications are hooks
// that do nothing yet.

#include "core/DependencyManager.h"
#include "core/IContext.h"
#include "core/IServiceManager.h"

namespace Ostrel::Framework {

class ServiceManager : public DependencyManager<Object, IContext>, public IServiceManager<Object> {
 public:
  explicit ServiceManager(IContext& context, bool registerDependenciesSelf = true)
      : DependencyManager<Object, IContext>(context, registerDependenciesSelf) {}

  using DependencyManager<Object, IContext>::Register;

  void SceneInitialized(IScene* /*currentScene*/) override {}
  void SceneStarted() override {}
};

}  // namespace Ostrel::Framework
