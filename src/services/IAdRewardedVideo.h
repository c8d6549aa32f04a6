#pragma once
// One rewarded-video unit as the ads service sees it.

#include <functional>
#include <string>

namespace Ostrel::Game {

class IAdRewardedVideo {
 public:
  using Action = std::function<void()>;

  virtual ~IAdRewardedVideo() = default;
  // Shows a video at `placement`. rewardedAction runs when the reward is earned, failAction when no
  // video can be shown; either may run on the SDK's thread. Closing early runs neither.
  virtual void Show(const std::string& placement, Action rewardedAction, Action failAction) = 0;
  // Main thread, every frame: starts the reloads that are due.
  virtual void Tick(double realTime) = 0;
};

}  // namespace Ostrel::Game
