#pragma once
// The application root: a scene component of the first scene that lives for the whole run. When it
// is created it loads the settings store, builds the game context and registers and initialises the
// application services; it starts them before its first frame, ticks them every frame and
// de-initialises them when it is destroyed.

#include <memory>
#include <vector>

#include "core/IContext.h"
#include "core/IServiceManager.h"
#include "platform/objects/Component.h"

namespace Ostrel::Game {

class GameBase : public Framework::Component {
  OSTREL_KEYS(GameBase, Framework::Component)

 public:
  Framework::IContext* Context() const { return m_Context; }
  Framework::IServiceManager<Framework::Object>* ServiceManager() const { return m_ServiceManager.get(); }

 protected:
  // The application services, in registration order.
  virtual std::vector<Framework::Object*> GetServices() = 0;
  // Creates the context and stores it in m_Context.
  virtual void ConstructContext() = 0;
  virtual void LocatorToContext(Framework::ILocator<Framework::Object>* locator) = 0;
  // Runs once when the component starts, before its first frame.
  virtual void OnGameStart();

  void Awake() override;
  void Start() override { OnGameStart(); }
  void Update() override;
  void OnDestroy() override;

  std::unique_ptr<Framework::IServiceManager<Framework::Object>> m_ServiceManager;
  Framework::IContext* m_Context = nullptr;
};

}  // namespace Ostrel::Game
