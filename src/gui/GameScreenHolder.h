#pragma once
// The main scene's screen holder: the stack of the game's screens. It tells analytics which screen
// is on top.

#include <optional>
#include <string>

#include "core/IContext.h"
#include "core/IInitializable.h"
#include "screens/InputBlocker.h"
#include "screens/ScreenHolder.h"

namespace Ostrel::Game {

class AnalyticsService;

class GameScreenHolder final : public Framework::ScreenHolder<Framework::IContext>,
                               public Framework::IInitializable<Framework::IContext> {
  OSTREL_KEYS(GameScreenHolder, Framework::ScreenHolderBase, Framework::IScreenHolder,
              Framework::IInitializable<Framework::IContext>)

 public:
  // Editor-set: the blocker, the template of the loading overlay, the strip under a banner.
  Framework::InputBlocker* m_InputBlocker = nullptr;
  std::string m_ScreenLoadingOverlay;
  Framework::RectTransform* m_BannerBackground = nullptr;

  void Initialize(Framework::IContext& context) override;
  void DeInitialize() override {}

  AnalyticsService* Analytics() const { return m_AnalyticsService; }

 protected:
  void OnTopScreenChanged(std::optional<Framework::ScreenType> fromScreen,
                          Framework::ScreenType newTopScreen) override;

 private:
  Framework::IScreenHolder* m_ThisHolder = nullptr;
  AnalyticsService* m_AnalyticsService = nullptr;
};

}  // namespace Ostrel::Game
