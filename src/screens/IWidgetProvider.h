#pragma once
// What widgets (and their screen) may ask of the screen item they belong to.

namespace Ostrel::Framework {

class IWidgetProvider {
 public:
  virtual ~IWidgetProvider() = default;
  // Asks the holder to close the screen the widget is on.
  virtual void CloseParentScreen() = 0;
};

}  // namespace Ostrel::Framework
