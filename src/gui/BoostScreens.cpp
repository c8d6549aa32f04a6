/*
 * Shows a boost dialog through the screen holder and suspends the caller until it has been hidden;
 * without a holder both calls finish at once.
 */
#include "gui/BoostScreens.h"

#include "gui/ChargeStartNodeScreen.h"
#include "gui/SkipLevelScreen.h"
#include "screens/IScreenHolder.h"

namespace Ostrel::Game {

using namespace Framework;

Task<> BoostScreens::ShowSkipLevel() {
  if (!m_ScreenHolder) co_return;
  co_await m_ScreenHolder->Show(SkipLevelScreen::ID, true)->WaitForHide();
}

Task<bool> BoostScreens::ShowChargeStartNode() {
  if (!m_ScreenHolder) co_return false;
  ChargeStartNodeScreen* screen =
      co_await m_ScreenHolder->Show(ChargeStartNodeScreen::ID, true)->WaitForHide();
  // The choice is read only after hiding, and a null screen counts as a refusal.
  co_return screen && screen->DoSuperCharge;
}

}  // namespace Ostrel::Game
