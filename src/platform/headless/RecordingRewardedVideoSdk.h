#pragma once
// A scriptable rewarded-video SDK for tests and tools: it records every call the game makes, in
// order, and delivers the events a script fires, from whichever thread fires them. Nothing happens
// by itself: the script decides when initialisation ends, when a load succeeds or fails, whether a
// video is ready, and how a show ends.

#include <mutex>
#include <string>
#include <vector>

#include "platform/sdk/IRewardedVideoSdk.h"

namespace Ostrel::Framework {

class RecordingRewardedVideoSdk final : public IRewardedVideoSdk {
 public:
  void SetSdkInitializedCallback(InitializedCallback callback) override;
  void SetSdkKey(const std::string& sdkKey) override;
  void SetUserId(const std::string& userId) override;
  void SetTestDeviceAdvertisingIdentifiers(const std::vector<std::string>& identifiers) override;
  void InitializeSdk() override;
  void AddRewardedAdListener(IRewardedAdListener* listener) override;
  void RemoveRewardedAdListener(IRewardedAdListener* listener) override;
  void LoadRewardedAd(const std::string& adUnitId) override;
  bool IsRewardedAdReady(const std::string& adUnitId) override;
  void ShowRewardedAd(const std::string& adUnitId) override;
  void ShowMediationDebugger() override;

  // Calls in order, written as "Name(argument)", lists joined with ",".
  std::vector<std::string> Calls() const;
  int CountOf(const std::string& call) const;  // calls equal to `call`
  void ClearCalls();
  int ListenerCount() const;
  bool HasInitializedCallback() const;

  // What IsRewardedAdReady answers; a show makes it false again, as a shown video is used up.
  void SetReady(bool ready);

  // Events, delivered at once on the calling thread.
  void FireInitialized(bool success);
  void FireLoaded();
  void FireLoadFailed(int code = 204);
  void FireDisplayed();
  void FireHidden();
  void FireDisplayFailed(int code = -1);
  void FireRewardReceived();

 private:
  void Record(std::string call);
  std::string Unit() const;
  std::vector<IRewardedAdListener*> ListenersCopy() const;

  mutable std::mutex m_Lock;
  std::vector<std::string> m_Calls;
  std::vector<IRewardedAdListener*> m_Listeners;
  InitializedCallback m_Initialized;
  std::string m_AdUnitId;  // the unit of the last load or show
  bool m_Ready = false;
};

}  // namespace Ostrel::Framework
