#pragma once
// Where in the game a rewarded video is offered. A placement's name is its text for the SDK and
// for analytics, so the enumerators are spelled as those texts.

#include <string>

namespace Ostrel::Game::AdsConfig {

enum class RewardedPlacements {
  DefaultRewarded = 0,
  skip_level = 1,
  charge_node = 2,
};

inline std::string PlacementName(RewardedPlacements placement) {
  switch (placement) {
    case RewardedPlacements::DefaultRewarded:
      return "DefaultRewarded";
    case RewardedPlacements::skip_level:
      return "skip_level";
    case RewardedPlacements::charge_node:
      return "charge_node";
  }
  return "DefaultRewarded";
}

}  // namespace Ostrel::Game::AdsConfig

namespace Ostrel::Game {
using AdsConfig::RewardedPlacements;
}
