/*
 * Connects the shared screen stack to the main scene: set-up, banner space, the quit dialog and
 * analytics. Analytics is optional, and without it screen changes go unreported.
 */
#include "gui/GameScreenHolder.h"

#include "gui/ExitScreen.h"
#include "gui/ScreenHolderSetUp.h"
#include "services/AnalyticsService.h"

namespace Ostrel::Game {

void GameScreenHolder::Initialize(Framework::IContext& context) {
  m_AnalyticsService = context.Locator() ? context.Locator()->Get<AnalyticsService>() : nullptr;
  m_ThisHolder = this;
  SetUpScreenHolder(*this, context, m_InputBlocker, m_ScreenLoadingOverlay);
}

// Only the bottom offset changes and the left one is kept. Calling it again with 0 gives the space
// back.
void GameScreenHolder::SetBanner(float bannerSize) {
  if (Framework::RectTransform* root = GetTransform()) root->SetOffsetMin({root->OffsetMin().x, bannerSize});
  if (m_BannerBackground)
    m_BannerBackground->SetSizeWithCurrentAnchors(Framework::RectTransform::Axis::Vertical, bannerSize);
}

void GameScreenHolder::OnCloseLastScreen() {
  Show(ExitScreen::ID, true);
}

void GameScreenHolder::OnTopScreenChanged(std::optional<Framework::ScreenType> fromScreen,
                                          Framework::ScreenType newTopScreen) {
  if (m_AnalyticsService) m_AnalyticsService->OnScreenChanged(fromScreen, newTopScreen);
}

}  // namespace Ostrel::Game
