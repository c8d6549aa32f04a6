#pragma once
// The desktop's rewarded-video provider: no network, no account. A load "fills" after a short real
// delay; a show plays a LocalRewardedClip (countdown, close button). It can be told to have no fill
// or to fail on display, so every path of the game's rewarded offers can be seen by a person. Every
// event arrives on the main thread: initialisation on the next frame, loads after their delay, a
// show's start or failure at once, its end when the clip ends.

#include <memory>
#include <string>
#include <vector>

#include "platform/objects/ObjectRef.h"
#include "platform/sdk/IRewardedVideoSdk.h"
#include "platform/tasks/Task.h"

namespace Ostrel::Framework {

class LocalRewardedClip;

struct LocalRewardedVideoOptions {
  double LoadSeconds = 1.5;    // real time from a load to its answer
  double ClipSeconds = 5;      // length of the clip to watch for the reward
  bool NoFill = false;         // every load fails
  bool FailOnDisplay = false;  // loads succeed, every show fails
};

class LocalRewardedVideoSdk final : public IRewardedVideoSdk {
 public:
  static constexpr int NO_FILL = 204;
  static constexpr int DISPLAY_FAILED = -23;

  explicit LocalRewardedVideoSdk(LocalRewardedVideoOptions options = {});
  ~LocalRewardedVideoSdk() override;
  LocalRewardedVideoSdk(const LocalRewardedVideoSdk&) = delete;
  LocalRewardedVideoSdk& operator=(const LocalRewardedVideoSdk&) = delete;

  LocalRewardedVideoOptions& Options() { return m_Options; }

  void SetSdkInitializedCallback(InitializedCallback callback) override {
    m_InitializedCallback = std::move(callback);
  }
  void SetSdkKey(const std::string& /*sdkKey*/) override {}
  void SetUserId(const std::string& /*userId*/) override {}
  void SetTestDeviceAdvertisingIdentifiers(const std::vector<std::string>& /*identifiers*/) override {}
  void InitializeSdk() override;
  void AddRewardedAdListener(IRewardedAdListener* listener) override;
  void RemoveRewardedAdListener(IRewardedAdListener* listener) override;
  void LoadRewardedAd(const std::string& adUnitId) override;
  bool IsRewardedAdReady(const std::string& /*adUnitId*/) override { return m_Ready; }
  void ShowRewardedAd(const std::string& adUnitId) override;
  // The desktop has no mediated networks: logs the provider's state (initialised, fill, ready).
  void ShowMediationDebugger() override;

  // The clip on screen, or null.
  LocalRewardedClip* Clip() const { return m_Clip.Get(); }

 private:
  Task<> AnswerLoad(std::weak_ptr<int> alive, std::string adUnitId);
  void Each(const std::function<void(IRewardedAdListener&)>& event);

  LocalRewardedVideoOptions m_Options;
  InitializedCallback m_InitializedCallback;
  std::vector<IRewardedAdListener*> m_Listeners;
  bool m_Ready = false;
  bool m_Loading = false;
  ObjectRef<LocalRewardedClip> m_Clip;
  // Waits that outlive the provider see it gone through this.
  std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
};

}  // namespace Ostrel::Framework
