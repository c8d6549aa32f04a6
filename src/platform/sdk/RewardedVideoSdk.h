#pragma once
// The rewarded-video SDK the game talks to. The executable installs its provider (the desktop one,
// or a recorder in tests); until then a provider without any advertisement stands in, so a build
// without one still runs every path of the game: it starts, never fills, and reports why.

#include "platform/sdk/IRewardedVideoSdk.h"

namespace Ostrel::Framework {

class RewardedVideoSdk {
 public:
  // The installed provider, or the one without advertisements.
  static IRewardedVideoSdk& Current();
  // Not owned; null puts the provider without advertisements back. Returns the previous one.
  static IRewardedVideoSdk* Install(IRewardedVideoSdk* sdk);
};

// Installs a provider while it lives, then puts the previous one back.
class ScopedRewardedVideoSdk {
 public:
  explicit ScopedRewardedVideoSdk(IRewardedVideoSdk& sdk) : m_Previous(RewardedVideoSdk::Install(&sdk)) {}
  ~ScopedRewardedVideoSdk() { RewardedVideoSdk::Install(m_Previous); }
  ScopedRewardedVideoSdk(const ScopedRewardedVideoSdk&) = delete;
  ScopedRewardedVideoSdk& operator=(const ScopedRewardedVideoSdk&) = delete;

 private:
  IRewardedVideoSdk* m_Previous;
};

// Initialises successfully on the next frame and answers every load with "no fill".
class NoFillRewardedVideoSdk final : public IRewardedVideoSdk {
 public:
  static constexpr int NO_FILL = 204;

  void SetSdkInitializedCallback(InitializedCallback callback) override;
  void SetSdkKey(const std::string& /*sdkKey*/) override {}
  void SetUserId(const std::string& /*userId*/) override {}
  void SetTestDeviceAdvertisingIdentifiers(const std::vector<std::string>& /*identifiers*/) override {}
  void InitializeSdk() override;
  void AddRewardedAdListener(IRewardedAdListener* listener) override;
  void RemoveRewardedAdListener(IRewardedAdListener* listener) override;
  void LoadRewardedAd(const std::string& adUnitId) override;
  bool IsRewardedAdReady(const std::string& /*adUnitId*/) override { return false; }
  void ShowRewardedAd(const std::string& adUnitId) override;
  // There are no networks to list: says so in the log.
  void ShowMediationDebugger() override;

 private:
  InitializedCallback m_Initialized;
  std::vector<IRewardedAdListener*> m_Listeners;
};

}  // namespace Ostrel::Framework
