#pragma once
// The rewarded-video unit on the SDK. It keeps one video loaded: it loads at once when created,
// after a video was closed and after one failed to show; a failed load is tried again after
// 2, 4, 8, 16, 32 and then 64 seconds of real time for every further failure, and a successful
// load starts that sequence over.
//
// SDK events may arrive on any thread. They touch only the callback slots, the retry counter and
// the list of pending reloads; the reloads themselves start on the main thread, in Tick, timed
// from the last frame the main thread had seen when the failure arrived.

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sdk/IRewardedVideoSdk.h"
#include "platform/tasks/SharedAction.h"
#include "services/IAdRewardedVideo.h"

namespace Ostrel::Game {

class ApplovinAdRewardedVideo final : public IAdRewardedVideo, public Framework::IRewardedAdListener {
 public:
  static constexpr int MAX_RETRY_EXPONENT = 6;

  // frameClock: the real time of the main thread's latest frame, readable from any thread.
  ApplovinAdRewardedVideo(Framework::IRewardedVideoSdk& sdk, std::string adUnitId,
                          const std::atomic<double>& frameClock);
  ~ApplovinAdRewardedVideo() override;
  ApplovinAdRewardedVideo(const ApplovinAdRewardedVideo&) = delete;
  ApplovinAdRewardedVideo& operator=(const ApplovinAdRewardedVideo&) = delete;

  void Show(const std::string& placement, Action rewardedAction, Action failAction) override;
  void Tick(double realTime) override;

  // Seconds before the retry after the n-th failed load in a row (n >= 1).
  static double RetryDelay(int failures);
  int RetryAttempt() const { return m_RewardedRetryAttempt.load(); }
  std::size_t PendingReloads() const;

  void OnRewardedAdLoaded(const std::string& adUnitId, const Framework::AdInfo& info) override;
  void OnRewardedAdLoadFailed(const std::string& adUnitId, const Framework::AdErrorInfo& error) override;
  void OnRewardedAdHidden(const std::string& adUnitId, const Framework::AdInfo& info) override;
  void OnRewardedAdDisplayFailed(const std::string& adUnitId, const Framework::AdErrorInfo& error,
                                 const Framework::AdInfo& info) override;
  void OnRewardedAdReceivedReward(const std::string& adUnitId, const Framework::AdReward& reward,
                                  const Framework::AdInfo& info) override;

 private:
  void LoadRewardedAd();

  Framework::SharedAction m_RewardedAction;
  Framework::SharedAction m_FailAction;
  std::atomic<int> m_RewardedRetryAttempt{0};
  const std::string m_RewaredAdUnitId;

  Framework::IRewardedVideoSdk& m_Sdk;
  const std::atomic<double>& m_FrameClock;
  mutable std::mutex m_ReloadLock;
  std::vector<double> m_ReloadDueTimes;  // real times at which a load starts again
};

}  // namespace Ostrel::Game
