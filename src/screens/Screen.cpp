#include "screens/Screen.h"

#include "platform/tasks/Wait.h"
#include "screens/IWidgetProvider.h"

namespace Ostrel::Framework {

void Screen::CleanUp() {
  m_ScreenOnStack = false;
  if (auto* group = m_CanvasGroup.Get()) group->Alpha = 1;
  OnCleanUp();
}

Task<> Screen::WaitForHide() {
  // The screen may be destroyed with its scene while someone waits: that ends the wait too.
  ObjectRef<Screen> self = this;
  auto hidden = Wait::Until([self] { return !self || !self->m_ScreenOnStack; });
  co_await hidden;
}

void Screen::CloseScreen() {
  if (m_WidgetProvider) m_WidgetProvider->CloseParentScreen();
}

}  // namespace Ostrel::Framework
