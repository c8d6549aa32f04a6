#pragma once
// The rewarded-video advertising SDK, by role: start-up (key, user, test devices, initialise, and
// the initialised event), and one rewarded unit's load, ready query and show with its events.
//
// Every event, the initialised one included, may arrive on any thread and later than the call that
// led to it. Listeners are added and removed on the main thread; a listener removed while no event
// is being delivered is never called again.

#include <functional>
#include <string>
#include <vector>

namespace Ostrel::Framework {

struct SdkConfiguration {
  bool IsSuccessfullyInitialized = false;
};

struct AdInfo {
  std::string AdUnitIdentifier;
  std::string NetworkName;
  double Revenue = 0;
};

struct AdErrorInfo {
  int Code = 0;
  std::string Message;
};

struct AdReward {
  std::string Label;
  int Amount = 0;
};

// The rewarded unit's events; the ones a listener does not care for are left as they are.
class IRewardedAdListener {
 public:
  virtual void OnRewardedAdLoaded(const std::string& /*adUnitId*/, const AdInfo& /*info*/) {}
  virtual void OnRewardedAdLoadFailed(const std::string& /*adUnitId*/, const AdErrorInfo& /*error*/) {}
  virtual void OnRewardedAdDisplayed(const std::string& /*adUnitId*/, const AdInfo& /*info*/) {}
  virtual void OnRewardedAdClicked(const std::string& /*adUnitId*/, const AdInfo& /*info*/) {}
  virtual void OnRewardedAdHidden(const std::string& /*adUnitId*/, const AdInfo& /*info*/) {}
  virtual void OnRewardedAdDisplayFailed(const std::string& /*adUnitId*/, const AdErrorInfo& /*error*/,
                                         const AdInfo& /*info*/) {}
  virtual void OnRewardedAdRevenuePaid(const std::string& /*adUnitId*/, const AdInfo& /*info*/) {}
  virtual void OnRewardedAdReceivedReward(const std::string& /*adUnitId*/, const AdReward& /*reward*/,
                                          const AdInfo& /*info*/) {}

 protected:
  ~IRewardedAdListener() = default;
};

class IRewardedVideoSdk {
 public:
  using InitializedCallback = std::function<void(const SdkConfiguration&)>;

  virtual ~IRewardedVideoSdk() = default;

  // Start-up. The callback (null: none) is called once, after InitializeSdk.
  virtual void SetSdkInitializedCallback(InitializedCallback callback) = 0;
  virtual void SetSdkKey(const std::string& sdkKey) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void SetTestDeviceAdvertisingIdentifiers(const std::vector<std::string>& identifiers) = 0;
  virtual void InitializeSdk() = 0;

  // The rewarded unit.
  virtual void AddRewardedAdListener(IRewardedAdListener* listener) = 0;
  virtual void RemoveRewardedAdListener(IRewardedAdListener* listener) = 0;
  virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
  virtual bool IsRewardedAdReady(const std::string& adUnitId) = 0;
  virtual void ShowRewardedAd(const std::string& adUnitId) = 0;

  // Testers: the SDK's own screen listing the mediated networks and their state.
  virtual void ShowMediationDebugger() = 0;
};

}  // namespace Ostrel::Framework
