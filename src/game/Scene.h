#pragma once
// The scene component of one scene: what the loading sequence initialises, starts and finishes. A
// scene without services of its own shares the game context; one with services builds its own
// context, whose locator holds its services first and then every application service.

#include <memory>
#include <string>
#include <vector>

#include "core/Context.h"
#include "core/IScene.h"
#include "core/ServiceManager.h"
#include "platform/objects/Component.h"
#include "platform/tasks/Task.h"

namespace Ostrel::Framework {
class Scene;
}

namespace Ostrel::Game {

class Scene : public Framework::Component, public Framework::IScene {
  OSTREL_KEYS(Scene, Framework::Component, Framework::IScene)

 public:
  Framework::IContext* GetContext() override { return SceneContext; }
  Framework::Task<> Init(Framework::IContext& gameContext) override;
  Framework::Task<> StartScene() override;
  Framework::Task<> FinishScene() override;

  // The scene's context; null before Init and after FinishScene.
  Framework::IContext* SceneContext = nullptr;

 protected:
  virtual void ConstructContextAndServices(Framework::IContext& gameContext);
  // Builds the scene's own context and manager over `services` and copies the application services
  // into its locator (they stay driven by the game's manager only).
  void ConstructSceneServices(Framework::IContext& gameContext,
                              const std::vector<Framework::Object*>& services);
  // The name the scene's manager has in the lifecycle trace.
  virtual std::string TraceLabel() const { return "scene"; }

  void Update() override;

  std::unique_ptr<Framework::ServiceManager> m_ServiceManager;

 private:
  std::unique_ptr<Framework::SceneContext> m_OwnContext;
};

}  // namespace Ostrel::Game
