#pragma once
// The game's application root: the game context and the eleven application services.

#include <memory>
#include <vector>

#include "core/Context.h"
#include "game/GameBase.h"

namespace Ostrel::Game {

class Game final : public GameBase {
  OSTREL_KEYS(Game, GameBase)

 public:
  Game();
  ~Game() override;

 protected:
  std::vector<Framework::Object*> GetServices() override;
  void ConstructContext() override;
  void LocatorToContext(Framework::ILocator<Framework::Object>* locator) override;
  void OnGameStart() override;

 private:
  std::unique_ptr<Framework::GameContext> m_GameContext;
  // The services that are plain objects; the profile service lives on its own scene object.
  std::vector<std::unique_ptr<Framework::Object>> m_OwnedServices;
};

}  // namespace Ostrel::Game
