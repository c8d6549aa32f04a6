#pragma once
// A button that closes the screen it is on, through the holder's queue. Its click handler is
// attached only while the screen is shown.

#include "platform/objects/ObjectRef.h"
#include "platform/ui/Button.h"
#include "screens/ScreenWidget.h"

namespace Ostrel::Framework {

class CloseButtonWidget : public ScreenWidget {
  OSTREL_KEYS(CloseButtonWidget, ScreenWidget)

 public:
  void SetButton(Button* button) { m_Button = button; }
  void CloseScreen();

 protected:
  void OnShow(bool isOnTop) override;
  void OnHide(bool stayOnStack, bool isOnTop) override;

 private:
  ObjectRef<Button> m_Button;
};

}  // namespace Ostrel::Framework
