/*
 * Forwards clicks to the widget provider, which is asked to close the parent screen.
 */
#include "screens/CloseButtonWidget.h"

#include "screens/IWidgetProvider.h"

namespace Ostrel::Framework {

void CloseButtonWidget::OnShow(bool) {
  // Registered under this, the key by which OnHide removes it.
  if (auto* button = m_Button.Get()) button->OnClick().AddListener(this, [this] { CloseScreen(); });
}

void CloseButtonWidget::OnHide(bool, bool) {
  if (auto* button = m_Button.Get()) button->OnClick().RemoveListener(this);
}

void CloseButtonWidget::CloseScreen() {
  if (m_WidgetProvider) m_WidgetProvider->CloseParentScreen();
}

}  // namespace Ostrel::Framework
