#pragma once
// Game-wide tuning that belongs to no single subsystem.

#include <string>

#include "settings/SettingsAsset.h"

namespace Ostrel::Game {

class GeneralSettings final : public Framework::SettingsAsset {
  OSTREL_SETTINGS(GeneralSettings, Framework::SettingsAsset)

  // The lowest current level at which the game may ask for a rating.
  int ShowRateUsFromLevel = 5;
  // The application's store identifier.
  std::string PackageName;
  // The store's product-page address up to and including the identifier's query key.
  std::string StoreUrlBase = "https://play.google.com/store/apps/details?id=";
  // Energy given to a charged player start node.
  int StartNodeChargeEnergy = 40;
  // Factor on the match time step.
  float GameSpeedModifier = 1;

  std::string StoreUrl() const { return StoreUrlBase + PackageName; }

  template <class V>
  void VisitFields(V& v) {
    v("ShowRateUsFromLevel", ShowRateUsFromLevel);
    v("PackageName", PackageName);
    v("StoreUrlBase", StoreUrlBase);
    v("StartNodeChargeEnergy", StartNodeChargeEnergy);
    v("GameSpeedModifier", GameSpeedModifier);
  }
};

}  // namespace Ostrel::Game
