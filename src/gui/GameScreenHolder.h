#pragma once
// The main scene's screen holder: the stack of the game's screens. It tells analytics which screen
// is on top, makes room for an advertising banner along the bottom, and asks for the quit
// confirmation when the back key would close the last screen.

#include <optional>
#include <string>

#include "core/IContext.h"
#include "core/IInitializable.h"
#include "screens/InputBlocker.h"
#include "screens/ScreenHolder.h"
#include "services/IBannerSpace.h"

namespace Ostrel::Game {

class AnalyticsService;

class GameScreenHolder final : public Framework::ScreenHolder<Framework::IContext>,
                               public Framework::IInitializable<Framework::IContext>,
                               public IBannerSpace {
  OSTREL_KEYS(GameScreenHolder, Framework::ScreenHolderBase, Framework::IScreenHolder,
              Framework::IInitializable<Framework::IContext>, IBannerSpace)

 public:
  // Editor-set: the blocker, the template of the loading overlay, the strip under a banner.
  Framework::InputBlocker* m_InputBlocker = nullptr;
  std::string m_ScreenLoadingOverlay;
  Framework::RectTransform* m_BannerBackground = nullptr;

  void Initialize(Framework::IContext& context) override;
  void DeInitialize() override {}
  // Raises the screens' bottom edge to the banner's height (0: no banner) and sizes its background.
  void SetBanner(float bannerSize) override;

  AnalyticsService* Analytics() const { return m_AnalyticsService; }

 protected:
  void OnTopScreenChanged(std::optional<Framework::ScreenType> fromScreen,
                          Framework::ScreenType newTopScreen) override;
  void OnCloseLastScreen() override;

 private:
  Framework::IScreenHolder* m_ThisHolder = nullptr;
  AnalyticsService* m_AnalyticsService = nullptr;
};

}  // namespace Ostrel::Game
