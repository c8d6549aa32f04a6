#include "gui/GameScreenHolder.h"

#include "services/AnalyticsService.h"

namespace Ostrel::Game {

void GameScreenHolder::Initialize(Framework::IContext& context) {
  m_AnalyticsService = context.Locator()->Get<AnalyticsService>();
}

}  // namespace Ostrel::Game
