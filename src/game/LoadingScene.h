#pragma once
// The scene shown while the main scene loads: it shares the game context and hands its bar to the
// loading service for as long as it is up.

#include "game/LoadingBar.h"
#include "game/Scene.h"

namespace Ostrel::Game {

class ProgressBarWidget;

class LoadingScene final : public Scene {
  OSTREL_KEYS(LoadingScene, Scene)

 public:
  // The scene's content, as its registered builder.
  static void Build(Framework::Scene& scene);
  Framework::Task<> Init(Framework::IContext& gameContext) override;
  Framework::Task<> FinishScene() override;

  ProgressBarWidget* m_ProgressBar = nullptr;

 protected:
  std::string TraceLabel() const override { return "LoadingScene"; }

 private:
  LoadingBar m_RegisteredBar;
};

}  // namespace Ostrel::Game
