#pragma once
// The first scene's component: its only service is the init scene's screen holder.

#include "game/Scene.h"

namespace Ostrel::Game {

class InitScreenHolder;

class InitScene final : public Scene {
  OSTREL_KEYS(InitScene, Scene)

 public:
  // The scene's content, as its registered builder.
  static void Build(Framework::Scene& scene);
  InitScreenHolder* m_GameScreenHolder = nullptr;

 protected:
  void ConstructContextAndServices(Framework::IContext& gameContext) override;
  std::string TraceLabel() const override { return "InitScene"; }
};

}  // namespace Ostrel::Game
