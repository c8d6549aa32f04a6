/*
 * Supplies the parts that GameBase::Awake asks for in turn: first the context, then its locator,
 * then the list of services to register. The objects are owned here while the manager gets plain
 * pointers. Once the services have started, the loading sequence is launched and left to run by
 * itself.
 */
#include "game/Game.h"

#include "audio/AudioManager.h"
#include "core/LoadingService.h"
#include "gameaudio/AudioService.h"
#include "profile/IdService.h"
#include "profile/User.h"
#include "services/AnalyticsService.h"
#include "services/AppsFlyerService.h"
#include "services/DynamicFpsService.h"
#include "services/FacebookService.h"
#include "services/FirebaseService.h"
#include "services/NotificationService.h"

namespace Ostrel::Game {

using namespace Framework;

Game::Game() = default;
Game::~Game() = default;

void Game::ConstructContext() {
  m_GameContext = std::make_unique<GameContext>();
  // The base reads the context through this plain pointer; ownership stays in m_GameContext.
  m_Context = m_GameContext.get();
}

void Game::LocatorToContext(ILocator<Object>* locator) {
  m_GameContext->SetLocator(locator);
}

std::vector<Object*> Game::GetServices() {
  // Growing the vector moves the unique_ptrs and not the services, so pointers returned earlier
  // stay valid.
  auto own = [this](std::unique_ptr<Object> service) {
    m_OwnedServices.push_back(std::move(service));
    return m_OwnedServices.back().get();
  };
  // A braced list is evaluated left to right, so services are created in registration order.
  // LoadingService takes a reference to m_ServiceManager, which must therefore exist before this
  // call; Awake sees to that.
  return {
      User::CreateUser(),
      own(std::make_unique<DynamicFpsService>()),
      own(std::make_unique<FacebookService>()),
      own(std::make_unique<AppsFlyerService>()),
      own(std::make_unique<FirebaseService>()),
      own(std::make_unique<AudioManager>()),
      own(std::make_unique<NotificationService>()),
      own(std::make_unique<AnalyticsService>()),
      own(std::make_unique<AudioService>()),
      own(std::make_unique<LoadingService>(*m_ServiceManager)),
      own(std::make_unique<IdService>()),
  };
}

void Game::OnGameStart() {
  // The base call starts the services, so it has to precede the use of LoadingService.
  GameBase::OnGameStart();
  // The rest of the start-up runs over the next frames; a failure in it is reported as unobserved.
  m_Context->Locator()->Get<LoadingService>()->LoadToMainFirst().Forget();
}

}  // namespace Ostrel::Game
