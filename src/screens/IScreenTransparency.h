#pragma once
// Told whether every screen on a holder's stack lets the scene behind show through (the game stops
// drawing the board under an opaque screen).

namespace Ostrel::Framework {

class IScreenTransparency {
 public:
  virtual ~IScreenTransparency() = default;
  virtual void SetTransparency(bool transparent) = 0;
};

}  // namespace Ostrel::Framework
