/*
 * Sets up the init scene's stack through the helper it shares with GameScreenHolder.
 */
#include "gui/InitScreenHolder.h"

#include "gui/ScreenHolderSetUp.h"

namespace Ostrel::Game {

void InitScreenHolder::Initialize(Framework::IContext& context) {
  m_ThisHolder = this;
  SetUpScreenHolder(*this, context, m_InputBlocker, m_ScreenLoadingOverlay);
}

}  // namespace Ostrel::Game
