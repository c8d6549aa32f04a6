#pragma once
// The main scene's screen holder: it tells analytics which screen is on top.

#include "core/IContext.h"
#include "core/IInitializable.h"
#include "platform/Component.h"

namespace Ostrel::Game {

class AnalyticsService;

class GameScreenHolder final : public Framework::Component,
                               public Framework::IInitializable<Framework::IContext> {
  OSTREL_KEYS(GameScreenHolder, Framework::Component, Framework::IInitializable<Framework::IContext>)

 public:
  void Initialize(Framework::IContext& context) override;
  void DeInitialize() override {}

  AnalyticsService* Analytics() const { return m_AnalyticsService; }

 private:
  AnalyticsService* m_AnalyticsService = nullptr;
};

}  // namespace Ostrel::Game
