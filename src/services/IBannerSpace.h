#pragma once
// What makes room for an advertising banner along the bottom of the screen (the main scene's
// screen holder), so the ads service can tell it without knowing the screens.

namespace Ostrel::Game {

class IBannerSpace {
 public:
  virtual ~IBannerSpace() = default;
  // Raises the screens' bottom edge to the banner's height; 0: no banner.
  virtual void SetBanner(float bannerSize) = 0;
};

}  // namespace Ostrel::Game
