#pragma once
// The service manager of the game and its scenes. It drives its services exactly as ServiceManager
// does and, when tracing is on, records each lifecycle call.

#include <string>

#include "core/ServiceManager.h"

namespace Ostrel::Game {

class TracedServiceManager final : public Framework::ServiceManager {
 public:
  // `label` names the manager in the trace ("game", "MainScene").
  TracedServiceManager(Framework::IContext& context, bool registerDependenciesSelf, std::string label)
      : ServiceManager(context, registerDependenciesSelf), m_Label(std::move(label)) {}

  void Start() override;
  void OnUpdate() override;
  void Deinitialize() override;

 protected:
  void OnDependencyInitialize(Framework::Object* dependency) override;

 private:
  std::string m_Label;
};

}  // namespace Ostrel::Game
