/*
 * Assembles the playable scene and takes it to the point where the match screen is visible. Build
 * creates the objects and links them before any service exists; Init then gathers components and
 * newly made services under one scene manager. StartScene starts them, shows the screen and only
 * then lets the camera render. The component keeps plain pointers to scene objects and owns just
 * the services it makes itself.
 */
#include "game/MainScene.h"

#include "gui/ScreenHolderSetUp.h"
#include "platform/objects/SceneObject.h"

#include "audio/AudioController.h"
#include "debug/KeysService.h"
#include "game/LifecycleTrace.h"
#include "game/MatchContent.h"
#include "gameaudio/GameSounds.h"
#include "gamecommands/CommandService.h"
#include "gameplay/CameraController.h"
#include "gameplay/LevelPlayer.h"
#include "gameplay/PlayerController.h"
#include "graph/looks/BackgroundLines.h"
#include "gui/BoostScreens.h"
#include "gui/GameScreenHolder.h"
#include "gui/MainGameScreen.h"
#include "gui/MainGameScreenTemplate.h"
#include "levels/LevelGenerator.h"
#include "levels/LevelLoader.h"
#include "platform/render/OrthographicCamera.h"
#include "services/AdsService.h"

namespace Ostrel::Game {

using namespace Framework;

MainScene::MainScene() = default;
MainScene::~MainScene() = default;

Task<> MainScene::Init(IContext& gameContext) {
  // Nothing is rendered by the main camera until the match screen is up.
  if (m_Camera) m_Camera->SetEnabled(false);
  // The base Init calls ConstructContextAndServices, which is overridden below, and then
  // initialises the manager made there.
  co_await Scene::Init(gameContext);
}

void MainScene::ConstructContextAndServices(IContext& gameContext) {
  // Scene::FinishScene drops the manager but not these objects, so an old set is cleared before a
  // new one is made.
  m_OwnedServices.clear();
  m_OwnedServices.push_back(std::make_unique<KeysService>());
  m_OwnedServices.push_back(std::make_unique<CommandService>());
  m_OwnedServices.push_back(std::make_unique<AdsService>());
  // The match screen opens the boost dialogs through it.
  m_OwnedServices.push_back(std::make_unique<BoostScreens>(m_GameScreenHolder));
  std::vector<Object*> services;
  // The scene's components take part as lookups; the scene content may lack one (tools, tests).
  for (Object* component :
       std::initializer_list<Object*>{m_GameScreenHolder, m_LevelLoader, m_LevelGenerator, m_LevelPlayer,
                                      m_PlayerController, m_CameraController})
    if (component) services.push_back(component);
  // The order matters twice: the manager gets the scene components ahead of the created services,
  // and ConstructSceneServices adds the application services after both. The manager receives
  // plain pointers, so m_OwnedServices has to keep the objects alive as long as it is in use.
  for (auto& service : m_OwnedServices) services.push_back(service.get());
  ConstructSceneServices(gameContext, services);
}

Task<> MainScene::StartScene() {
  // Services are started before the match screen is shown, so the screen can rely on them as it
  // opens.
  co_await Scene::StartScene();
  co_await LoadScreen();
  if (m_Camera) m_Camera->SetEnabled(true);
  LifecycleTrace::Write("MainScene camera enabled", {});
  // Set last: if an earlier step throws, the flag stays false and MainSceneStarted keeps reporting
  // that the scene is not up.
  m_Started = true;
}

Task<> MainScene::LoadScreen() {
  // Without a holder there is nothing to show; StartScene still goes on to enable the camera and
  // counts as started.
  if (!m_GameScreenHolder) co_return;
  // The template has to be known before Show asks for the screen by its ID.
  MainGameScreenTemplate::Register();
  auto* operation = m_GameScreenHolder->Show(MainGameScreen::ID, true);
  // Waiting here holds back the camera and the started flag until the screen has finished showing.
  co_await operation->WaitForShow();
}

// Runs as the scene's registered builder, before Init. Each object is created before the ones that
// take a pointer to it, so moving a block can hand a null to a later one.
void MainScene::Build(Framework::Scene& scene) {
  auto* component = SceneObject::Create("MainScene", nullptr, &scene)->AddComponent<MainScene>();
  SceneObject* cameraObject = SceneObject::Create("Main Camera", nullptr, &scene);
  cameraObject->SetLocalPosition({0, 0, -10});
  component->m_Camera = cameraObject->AddComponent<OrthographicCamera>();
  // A deep blue-black, so the glowing nodes carry the picture.
  component->m_Camera->BackgroundColor = Color(0.02f, 0.025f, 0.05f, 1);
  component->m_GameScreenHolder = BuildScreenHolder<GameScreenHolder>("GameScreenHolder", scene);
  SceneObject* level = SceneObject::Create("Level", nullptr, &scene);
  component->m_LevelLoader = level->AddComponent<LevelLoader>();
  component->m_LevelGenerator = level->AddComponent<LevelGenerator>();
  // Loader and generator refer to each other, so they are linked only once both exist.
  component->m_LevelLoader->m_Generator = component->m_LevelGenerator;
  component->m_LevelGenerator->m_LevelLoader = component->m_LevelLoader;
  component->m_LevelPlayer = SceneObject::Create("LevelPlayer", nullptr, &scene)->AddComponent<LevelPlayer>();
  component->m_PlayerController =
      SceneObject::Create("PlayerController", nullptr, &scene)->AddComponent<PlayerController>();
  component->m_PlayerController->SetCamera(component->m_Camera);
  BackgroundLines::Create(SceneObject::Create("Background", nullptr, &scene), Bounds{{0, 0, 5}, {14, 24, 0}},
                          14);
  // The rig takes the loader and the camera, so it can't be built earlier; the generator gets its
  // link to the rig straight after.
  component->m_CameraController =
      CameraController::CreateRig(&scene, component->m_LevelLoader, component->m_Camera);
  component->m_LevelGenerator->m_CameraController = component->m_CameraController;
  // The result is ignored on purpose of robustness: a template that can't be used is logged and
  // the rest of the scene is still built.
  BuildMatchContent(scene, component->m_LevelLoader);
  // Reads the loaded settings store, which the application root has filled in Awake, long before
  // this scene is built.
  ApplyMatchSettings(component->m_LevelLoader, component->m_LevelPlayer);
  // The ambient music plays from the moment the main scene starts.
  SceneObject::Create("Music", nullptr, &scene)->AddComponent<PlaylistPlayer>()->m_Action = {
      GameSounds::AMBIENT_MUSIC};
}

}  // namespace Ostrel::Game
