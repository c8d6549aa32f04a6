#pragma once
// The data handed to a screen for its next show; released right after the screen's setup.

namespace Ostrel::Framework {

class IScreenData {
 public:
  virtual ~IScreenData() = default;
  virtual void CleanUp() = 0;
};

}  // namespace Ostrel::Framework
