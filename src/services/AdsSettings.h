#pragma once
// Switches and account values of the rewarded-video service; empty keys mean "not configured".

#include <string>

#include "settings/SettingsAsset.h"

namespace Ostrel::Game {

class AdsSettings final : public Framework::SettingsAsset {
  OSTREL_SETTINGS(AdsSettings, Framework::SettingsAsset)

  bool AdsEnabled = true;
  bool RewardedVideoEnabled = true;
  std::string AppLovinSdkKey;
  std::string RewardedAdUnitId;
  // Registers this device as a test device with the advertising service.
  bool SetTestDevice = false;
  // The advertising identifier of the test device (a 36-character GUID text), sent with the
  // player's identifier when SetTestDevice is on.
  std::string TestDeviceAdvertisingId;

  template <class V>
  void VisitFields(V& v) {
    v("AdsEnabled", AdsEnabled);
    v("RewardedVideoEnabled", RewardedVideoEnabled);
    v("AppLovinSdkKey", AppLovinSdkKey);
    v("RewardedAdUnitId", RewardedAdUnitId);
    v("SetTestDevice", SetTestDevice);
    v("TestDeviceAdvertisingId", TestDeviceAdvertisingId);
  }
};

}  // namespace Ostrel::Game
