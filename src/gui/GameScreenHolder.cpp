#include "gui/GameScreenHolder.h"

#include "gui/ScreenHolderSetUp.h"
#include "services/AnalyticsService.h"

namespace Ostrel::Game {

void GameScreenHolder::Initialize(Framework::IContext& context) {
  m_AnalyticsService = context.Locator()->Get<AnalyticsService>();
  m_ThisHolder = this;
  SetUpScreenHolder(*this, context, m_InputBlocker, m_ScreenLoadingOverlay);
}

void GameScreenHolder::OnTopScreenChanged(std::optional<Framework::ScreenType> fromScreen,
                                          Framework::ScreenType newTopScreen) {
  if (m_AnalyticsService) m_AnalyticsService->OnScreenChanged(fromScreen, newTopScreen);
}

}  // namespace Ostrel::Game
