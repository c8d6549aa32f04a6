#pragma once
// The game itself: the scene's own services (its screen holder and the level and match components
// found in the scene, then the services it creates), the match screen, the main camera and its rig.

#include <memory>
#include <vector>

#include "game/Scene.h"
#include "platform/objects/ObjectRef.h"

namespace Ostrel::Framework {
class OrthographicCamera;
}

namespace Ostrel::Game {

class CameraController;
class GameScreenHolder;
class LevelGenerator;
class LevelLoader;
class LevelPlayer;
class PlayerController;

class MainScene final : public Scene {
  OSTREL_KEYS(MainScene, Scene)

 public:
  // The scene's content, as its registered builder.
  static void Build(Framework::Scene& scene);
  MainScene();
  ~MainScene() override;

  Framework::Task<> Init(Framework::IContext& gameContext) override;
  Framework::Task<> StartScene() override;

  // True once StartScene has completed: the match screen is up and the camera renders.
  bool Started() const { return m_Started; }

  Framework::OrthographicCamera* m_Camera = nullptr;
  GameScreenHolder* m_GameScreenHolder = nullptr;
  LevelLoader* m_LevelLoader = nullptr;
  LevelGenerator* m_LevelGenerator = nullptr;
  LevelPlayer* m_LevelPlayer = nullptr;
  PlayerController* m_PlayerController = nullptr;
  CameraController* m_CameraController = nullptr;

 protected:
  void ConstructContextAndServices(Framework::IContext& gameContext) override;
  std::string TraceLabel() const override { return "MainScene"; }

 private:
  Framework::Task<> LoadScreen();

  // The services this scene creates (its scene components belong to their objects).
  std::vector<std::unique_ptr<Framework::Object>> m_OwnedServices;
  bool m_Started = false;
};

}  // namespace Ostrel::Game
